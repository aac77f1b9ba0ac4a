#include "game/scenes/LoadingScene.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/content/AssetBundleManager.h"
#include "game/scenes/ProgressiveSceneLoading.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/state/Utils.h"
#include "game/ui/OverlayView.h"
#include "tests/support/GameFixture.h"

namespace {

using testsupport::GameFixture;

class LoadingSceneTest : public GameFixture {
 protected:
  engine::GameObject* Find(const char* path) { return engine::SceneManager::FindByPath(path); }
  std::string Scene() { return engine::SceneManager::ActiveScene()->name(); }
};

TEST_F(LoadingSceneTest, StartUpRunsOnceInItsOrder) {
  for (long memory : {511L, 512L}) {
    NextRun();
    engine::Application::graphicsMemoryMB() = memory;
    engine::Application::targetFrameRate() = 30;
    engine::Input::multiTouchEnabled() = true;
    engine::Mixer::TakePlayed();
    LoadNow("LoadingScene");
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate(), memory >= 512 ? 60 : 30) << memory;
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(engine::Prefs::HasKey(QV::Utils::kFirstRunKey));
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<AssetBundleManager>());
    EXPECT_TRUE(SoundManager::sharedInstance());
    bool music = false;
    for (auto& cue : engine::Mixer::TakePlayed()) music |= cue.channel == "music";
    if (memory == 511) {
      EXPECT_TRUE(music);  // it then plays on across the reload
    }
    EXPECT_TRUE(LoadingScene::isInitialized());
  }
  engine::Application::graphicsMemoryMB() = 1024;
  // The scene shown again in the same run starts nothing again.
  engine::Application::targetFrameRate() = 30;
  LoadNow("LoadingScene");
  Frames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  // This scene leaves the services to the start screen in front of it.
  EXPECT_FALSE(ServicesInitializer::isInitialized());
}

TEST_F(LoadingSceneTest, PlayButtonWaitsItsDelayThenOpensTheGallery) {
  LoadNow("LoadingScene");
  Frames(1);
  auto* button = Find("LoadingUI/PlayButton")->GetComponent<engine::Button>();
  float delay = button->gameObject()->GetComponent<LoadingPlayButton>()->activationDelay;
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(button->gameObject()->GetComponent<engine::Image>()->enabled());
  // With a delay of 1 s, the first click comes at about 0.9 s and must do nothing; the second
  // comes after 1.1 s and must switch scenes.
  Seconds(delay * 0.9f);
  button->Click();
  Frames(5);
  EXPECT_FALSE(SceneSwitcher::IsSwitching());
  Seconds(delay * 0.2f);
  EXPECT_TRUE(button->interactable);
  button->Click();
  Seconds(2);
  EXPECT_EQ(Scene(), "PuzzleSelectScene");
}

// What is drawn of the play button: its circle and its icon appear together, never the icon alone.
TEST_F(LoadingSceneTest, PlayButtonFadesInWhole) {
  LoadNow("LoadingScene");
  auto* button = Find("LoadingUI/PlayButton")->GetComponent<engine::Button>();
  auto circle = button->gameObject()->GetComponent<engine::Image>()->sprite;
  auto icon = Find("LoadingUI/PlayButton/Icon")->GetComponent<engine::Image>()->sprite;
  float delay = button->gameObject()->GetComponent<LoadingPlayButton>()->activationDelay;
  auto drawnAlpha = [](const engine::SpritePtr& sprite) {
    engine::DrawList list;
    engine::UiSystem::Collect(list);
    float alpha = 0;
    for (const auto& item : list.items)
      if (item.sprite == sprite) alpha = std::max(alpha, item.color.a);
    return alpha;
  };
  bool fading = false;
  for (float t = 0; t < delay + 1; t += kDt) {
    Frames(1);
    float c = drawnAlpha(circle), i = drawnAlpha(icon);
    ASSERT_NEAR(c, i, 0.02f) << "at " << t << " s";
    if (t < delay * 0.9f) {
      ASSERT_EQ(i, 0) << "at " << t << " s";
    }
    fading |= c > 0.05f && c < 0.95f;
  }
  EXPECT_TRUE(fading);  // it fades rather than pops
  EXPECT_NEAR(drawnAlpha(circle), 1, 0.01f);
}

TEST_F(LoadingSceneTest, BackKeyAsksToQuitUnlessAnOverlayIsOpen) {
  LoadNow("LoadingScene");
  Frames(1);
  PressBack();
  Frames(30);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<OverlayView>().size(), 1u);
  PressBack();  // the open panel takes the key itself
  Frames(30);
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<OverlayView>().empty());
}

TEST_F(LoadingSceneTest, StartScreenFillsItsBarStartsServicesAndMovesOn) {
  LoadNow("StartScene");
  auto* loader = engine::SceneManager::FindObjectOfType<ProgressiveSceneLoading>();
  ASSERT_TRUE(loader);
  Frames(15 + 130);  // 0.25 s wait, then about 138 frames to pass 0.9
  EXPECT_FALSE(loader->hasCalledServicesInit);
  // The services' own flag: the screen moves on a few frames later and takes the loader with it.
  for (int i = 0; i < 15 && !ServicesInitializer::isInitialized(); ++i) Frames(1);
  EXPECT_TRUE(ServicesInitializer::isInitialized());
  // The full bar is shown for a moment before the screen moves on, not only on the last frame.
  auto* percent = Find("StartUI/BarTrack/Percent")->GetComponent<engine::Text>();
  int fullFrames = 0;
  for (int i = 0; i < 120 && Scene() == "StartScene"; ++i) {
    fullFrames += percent->text == "100%";
    Frames(1);
  }
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_GE(fullFrames * kDt, 0.25f);
  EXPECT_EQ(QV::Utils::GetCoins(), 200);  // the first run's coins, after the remote values
}

TEST_F(LoadingSceneTest, BackOnTheStartScreenHoldsTheBarUntilThePanelCloses) {
  LoadNow("StartScene");
  Frames(40);
  auto* loader = engine::SceneManager::FindObjectOfType<ProgressiveSceneLoading>();
  PressBack();
  Frames(2);
  EXPECT_TRUE(ProgressiveSceneLoading::IsQuitted());
  float held = loader->progress;
  Frames(60);
  EXPECT_EQ(loader->progress, held);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<OverlayView>().size(), 1u);
  PressBack();  // closes the quit panel
  Frames(2);
  EXPECT_FALSE(ProgressiveSceneLoading::IsQuitted());
  Frames(2);
  EXPECT_GT(loader->progress, held);
}

}  // namespace
