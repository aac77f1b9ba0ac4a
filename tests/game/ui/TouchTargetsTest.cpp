#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Focus.h"
#include "engine/ui/UiBuild.h"
#include "game/profiles/Profiles.h"
#include "game/scenedata/LearningTemplates.h"
#include "game/ui/LearningReportPanel.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TemplateNames.h"
#include "tests/support/GameFixture.h"

namespace {

class TouchTargetsTest : public testsupport::GameFixture {
 protected:
  // Everything a finger can reach now (what the keys reach too) is at least 48 pixels each way.
  int ExpectBigTargets(const std::string& where) {
    int seen = 0;
    for (const engine::FocusTarget& t : engine::Focus::Targets()) {
      ++seen;
      EXPECT_GE(t.rect.w, engine::kMinTouchTarget - 0.5f) << where << ": " << t.object->Path();
      EXPECT_GE(t.rect.h, engine::kMinTouchTarget - 0.5f) << where << ": " << t.object->Path();
    }
    return seen;
  }
};

// Every scene, the settings with their pages and the panels over them, and the choice of who
// plays, at the design size and the larger and taller windows the game supports.
TEST_F(TouchTargetsTest, EveryReachableTargetIsAtLeast48PixelsAtEverySupportedSize) {
  for (const char* avatar : {"cat", "bunny", "bear", "panda", "lion"})
    ASSERT_TRUE(QV::Profiles::Add(avatar).ok);
  const std::vector<std::pair<int, int>> sizes = {
      {960, 540}, {1280, 720}, {800, 600}, {1024, 768}, {2560, 1080}, {540, 960}, {1920, 1200}};
  for (auto [w, h] : sizes) {
    engine::Camera::screenWidth() = w;
    engine::Camera::screenHeight() = h;
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    for (const std::string& name : engine::SceneManager::SceneNames()) {
      LoadNow(name);
      Seconds(2);
      ExpectBigTargets(size + " " + name);
    }
    LoadNow("TestScene");
    Frames(1);
    engine::GameObject* parent = engine::SceneManager::ActiveScene()->roots()[1].get();
    auto* settings = dynamic_cast<SettingsPanel*>(
        PopupManager::ShowOverlay(scenedata::kSettingsPanelTemplate, parent));
    ASSERT_TRUE(settings);
    Seconds(0.5f);
    EXPECT_GE(ExpectBigTargets(size + " settings"), 6);
    settings->OnHelpersPressed();
    Frames(1);
    EXPECT_GE(ExpectBigTargets(size + " play helpers"), 13);  // back, close, 3 + 3 + 5
    settings->OnHelpersBackPressed();
    settings->OnLanguagePressed();
    Seconds(0.5f);
    EXPECT_GE(ExpectBigTargets(size + " languages"), 3);  // back, close, some languages
    settings->OnLanguageSelectBackPressed();
    // The grown-ups' panels that open over the settings.
    for (const char* over : {scenedata::kBirthYearGatePanelTemplate,
                             scenedata::kParentsGatePanelTemplate, scenedata::kRatePanelTemplate}) {
      auto* panel = PopupManager::ShowOverlay(over, parent);
      ASSERT_TRUE(panel);
      Seconds(0.5f);
      EXPECT_GE(ExpectBigTargets(size + " " + over), 2);
      panel->RemoveSelf();
      Frames(1);
    }
    // Who plays, with a full family: one picture a child.
    auto* chooser = PopupManager::ShowOverlay(scenedata::kProfileChooserTemplate, parent);
    ASSERT_TRUE(chooser);
    Seconds(0.5f);
    EXPECT_GE(ExpectBigTargets(size + " profiles"), 8);  // six children, the gate, close
    chooser->RemoveSelf();
    Frames(1);
    // The grown-ups' report, with the sums' choices and then the tables' ten buttons.
    auto* report = dynamic_cast<LearningReportPanel*>(
        PopupManager::ShowOverlay(scenedata::kLearningReportTemplate, parent));
    ASSERT_TRUE(report);
    Seconds(0.5f);
    EXPECT_GE(ExpectBigTargets(size + " report +"), 16);  // 6 children, 4 operations, 3, 2, close
    report->SelectMode(QV::GameMode::kMultiplication);
    Frames(1);
    EXPECT_GE(ExpectBigTargets(size + " report x"), 23);  // 6 children, 4 operations, 10, 2, close
    report->RemoveSelf();
    Frames(1);
  }
}

}  // namespace
