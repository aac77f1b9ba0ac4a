// The grown-ups' report and the profile chooser, pressed the way a grown-up and a child would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"
#include "game/menus/ProfileChooserPanel.h"
#include "game/profiles/Profiles.h"
#include "game/scenedata/SettingsTemplates.h"
#include "game/state/Utils.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/LearningReportPanel.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/GameFixture.h"

namespace {
using QV::GameMode;
using QV::Learning;
using QV::Profiles;

// Drives the panels through taps at screen positions, so a test notices when a button is hidden or
// leads nowhere. The waits inside the helpers give panels time to open or close before the next
// step looks for them.
class LearningPanelsTest : public testsupport::GameFixture {
 protected:
  // Presses the button at that path under the root, if it is there; false when it is not.
  bool Press(engine::GameObject* root, const std::string& path) {
    // A missing object, one without a Selectable and one that is inactive all give false, so a
    // test can use the result to prove that a button is not on offer. True means that the tap was
    // sent, not that it had an effect.
    engine::GameObject* o = root->Find(path);
    auto* b = o ? o->GetComponent<engine::Selectable>() : nullptr;
    if (!b || !o->activeInHierarchy()) return false;
    Tap(engine::UiSystem::ObjectToScreen(o).Apply({0, 0}));
    Seconds(0.4f);
    return true;
  }
  void AnswerGate(bool grownUp) {
    // The gate opens after the press that asked for it, so it is looked up after a wait. A birth
    // year 40 years back passes as a grown-up and one 6 years back does not. A failed assertion
    // here leaves just this helper; the test itself goes on.
    Seconds(0.4f);
    auto* gate = engine::SceneManager::FindObjectOfType<BirthYearGatePanel>();
    ASSERT_TRUE(gate);
    gate->yearField->SetText(
        std::to_string(BirthYearGatePanel::CurrentYear() - (grownUp ? 40 : 6)));
    Press(gate->gameObject(), "Panel/ContinueButton");
  }
  template <typename T>
  T* Open() {
    // Gives null when no such panel is found, which the tests use to check that one did not open.
    return engine::SceneManager::FindObjectOfType<T>();
  }
};

TEST_F(LearningPanelsTest, TheReportOpensBehindTheGateAndSavesOnlyFactsABoardCanPlay) {
  // Two answers to the same fact 7 x 8, first 54 (wrong), then 56 (right). They give the report
  // its count of 2, its one missed fact and the first line of the export.
  Learning::BoardStarted();
  Learning::Record(GameMode::kMultiplication, 7, 8, 54, false, false, 3.5);
  Learning::Record(GameMode::kMultiplication, 7, 8, 56, true, true, 2.0);
  LoadNow("TestScene");
  Frames(1);
  // The second root of the test scene serves as the parent for panels, so this depends on the
  // order of roots in that scene.
  engine::GameObject* parent = engine::SceneManager::ActiveScene()->roots()[1].get();
  auto* settings = PopupManager::ShowOverlay(scenedata::kSettingsPanelTemplate, parent);
  Seconds(0.4f);
  ASSERT_TRUE(Press(settings->gameObject(), "Panel/NormalItems/ReportButton"));
  // A child's year must not open the report. The button is then pressed again for a new gate, as
  // the first attempt leaves nothing to carry on from.
  AnswerGate(false);
  EXPECT_FALSE(Open<LearningReportPanel>());
  ASSERT_TRUE(Press(settings->gameObject(), "Panel/NormalItems/ReportButton"));
  AnswerGate(true);
  auto* report = Open<LearningReportPanel>();
  ASSERT_TRUE(report);
  engine::GameObject* root = report->gameObject();

  ASSERT_TRUE(Press(root, "Panel/Content/Mode kMultiplication"));
  nlohmann::json fields;
  report->DescribeFields(fields);
  EXPECT_EQ(fields["answers"], 2);
  EXPECT_TRUE(root->Find("Panel/Content/Missed 1"));  // 7 x 8, missed once

  // One table is too few answers for a board: shown, said why, not saved.
  ASSERT_TRUE(Press(root, "Panel/Content/Table 7"));
  EXPECT_TRUE(QV::learning::LoadFactSet(Profiles::CurrentId(), GameMode::kMultiplication).Empty());
  report->DescribeFields(fields);
  // The message has to name the number 10, so that the grown-up learns why the choice was not
  // saved.
  EXPECT_NE(fields["message"].get<std::string>().find("10"), std::string::npos);
  // Adding a second table makes the choice large enough. Table 7 was picked first, yet the set is
  // saved as {2, 7}, in rising order.
  ASSERT_TRUE(Press(root, "Panel/Content/Table 2"));
  EXPECT_EQ(QV::learning::LoadFactSet(Profiles::CurrentId(), GameMode::kMultiplication),
            (QV::learning::FactSet{0, {2, 7}}));

  ASSERT_TRUE(Press(root, "Panel/Content/PracticeToggle"));
  EXPECT_TRUE(Learning::PracticeMissed(Profiles::CurrentId()));
  ASSERT_TRUE(Press(root, "Panel/Content/ExportButton"));
  std::ifstream csv(engine::PersistentDataPath() / "answers-fox.csv");
  std::string header, first;
  std::getline(csv, header);
  std::getline(csv, first);
  EXPECT_EQ(header, "picture,a,operation,b,answer,right,turned,seconds,at");
  // Finding the text at position 0 means that the line starts with it. The last column, the time
  // of the answer, changes from run to run and is left out. Picture, wrong answer and the three
  // decimals of the seconds are all fixed by the first record above.
  EXPECT_EQ(first.rfind("fox,7,x,8,54,no,no,3.500,", 0), 0u) << first;
}

TEST_F(LearningPanelsTest, AChildSwitchesByPictureAndOnlyAGrownUpAddsOne) {
  LoadNow("PuzzleSelectScene");
  Seconds(1);
  engine::GameObject* button = nullptr;
  engine::SceneManager::ForEachObject(
      [&](engine::GameObject& o) {
        if (o.name() == "ProfileButton") button = &o;
      },
      true);
  ASSERT_TRUE(button);
  Tap(engine::UiSystem::ObjectToScreen(button).Apply({0, 0}));
  Seconds(0.5f);
  auto* chooser = Open<ProfileChooserPanel>();
  ASSERT_TRUE(chooser);
  // The add button cannot be pressed until the gate has been passed; the same press succeeds
  // further down, after AnswerGate(true).
  EXPECT_FALSE(Press(chooser->gameObject(), "Panel/Content/AddButton"));  // not for a child
  ASSERT_TRUE(Press(chooser->gameObject(), "Panel/Content/GrownUpsButton"));
  AnswerGate(true);
  ASSERT_TRUE(Press(chooser->gameObject(), "Panel/Content/AddButton"));
  ASSERT_TRUE(Press(chooser->gameObject(), "Panel/Content/Avatar tulip"));
  Seconds(1.5f);  // the gallery comes back for the new child
  ASSERT_EQ(Profiles::List().size(), 2u);
  EXPECT_EQ(Profiles::Current().avatar, "tulip");
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "PuzzleSelectScene");

  // The gallery was opened again for the new child, so the button and chooser found earlier belong
  // to the one before and must both be looked up anew.
  engine::SceneManager::ForEachObject(
      [&](engine::GameObject& o) {
        if (o.name() == "ProfileButton") button = &o;
      },
      true);
  Tap(engine::UiSystem::ObjectToScreen(button).Apply({0, 0}));
  Seconds(0.5f);
  chooser = Open<ProfileChooserPanel>();
  ASSERT_TRUE(chooser);
  // Passing the gate counts for one opening of the chooser. In this new one removal is locked
  // again, while switching to another picture stays open to a child.
  EXPECT_FALSE(Press(chooser->gameObject(), "Panel/Content/Remove 1"));  // the gate again
  ASSERT_TRUE(Press(chooser->gameObject(), "Panel/Content/Profile 1"));
  Seconds(1.5f);
  EXPECT_EQ(Profiles::CurrentId(), Profiles::kFirstId);
}

}  // namespace
