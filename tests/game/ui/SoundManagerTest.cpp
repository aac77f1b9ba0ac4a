/*
 * Checks the sound manager through the mixer's log of played cues, plus the quit panel's way out
 * of the game. Each test starts from a loaded scene and an emptied log, acts through static
 * SoundManager calls, then takes the log and compares clips, channels and mute flags. Taking the
 * log empties it, so every check sees only the cues since the previous take.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "game/gameplay/QuitPanels.h"
#include "game/scenedata/Templates.h"
#include "game/scenes/SceneNames.h"
#include "game/state/Utils.h"
#include "game/ui/Popup.h"
#include "tests/support/GameFixture.h"

namespace {

class SoundManagerTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    // The base class builds the world that LoadNow needs, so it runs first. The last step drops
    // cues from the scene load, or the exact counts in the tests would include them.
    GameFixture::SetUp();
    LoadNow(QV::scenes::kDifficultySelection);
    engine::Mixer::TakePlayed();
  }
  std::vector<engine::Mixer::PlayedCue> Played() { return engine::Mixer::TakePlayed(); }
};

TEST_F(SoundManagerTest, FirstCueCreatesTheManagerWithMenuMusic) {
  SoundManager::sharedInstance().Reset();
  for (auto* m : engine::SceneManager::FindObjectsOfType<SoundManager>())
    engine::Destroy(m->gameObject());
  // Destroyed managers need a frame to go before the next call can be the one that creates a
  // manager.
  Frames(1);
  SoundManager::sharedInstance().Reset();
  SoundManager::PlayButtonPressSound();
  ASSERT_TRUE(SoundManager::sharedInstance());
  auto cues = Played();
  // Creating the manager starts the menu music before the requested tap plays, hence two cues in
  // this order.
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].clip, "menu");
  EXPECT_EQ(cues[0].channel, "music");
  EXPECT_EQ(cues[1].clip, "button_tap");
  EXPECT_EQ(cues[1].channel, "effects");
  // It survives scene loads, and a second manager removes itself.
  LoadNow(QV::scenes::kProblemSelect);
  engine::Resources::Instantiate(scenedata::kSoundManagerTemplate, nullptr);
  Frames(1);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, MusicGoesOnAndMutesKeepPlaying) {
  SoundManager::PlayMenuBackgroundMusic();
  // Empties the log, so that the next check sees only what the second call adds.
  Played();
  SoundManager::PlayMenuBackgroundMusic();  // the same track: not restarted
  EXPECT_TRUE(Played().empty());

  SoundManager::MuteSound(true);
  SoundManager::PlayPlacePieceSound();
  SoundManager::PlaySpinPieceSound();  // cues overlap; muted, they still run silently
  auto cues = Played();
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_TRUE(cues[0].muted && cues[1].muted);
  SoundManager* m = SoundManager::sharedInstance().Get();
  EXPECT_TRUE(m->musicSource->isPlaying());
  EXPECT_FALSE(m->musicSource->mute());

  SoundManager::MuteSound(false);
  SoundManager::MuteMusic(true);
  EXPECT_TRUE(m->musicSource->isPlaying());  // muting does not stop the track
  SoundManager::PlayGameBackgroundMusic();
  cues = Played();
  ASSERT_EQ(cues.size(), 1u);
  // A search limited to position 0 is a prefix test: any clip whose name begins with "game_"
  // passes.
  EXPECT_EQ(cues[0].clip.rfind("game_", 0), 0u);
  EXPECT_TRUE(cues[0].muted);
}

TEST_F(SoundManagerTest, SavedMuteSwitchesApplyWhenTheManagerIsMade) {
  for (auto* m : engine::SceneManager::FindObjectsOfType<SoundManager>())
    engine::Destroy(m->gameObject());
  Frames(1);
  // The switches are saved while no manager exists, so the new one can only learn them from the
  // saved state.
  QV::Utils::MuteMusic(true);
  QV::Utils::MuteSound(true);
  SoundManager::CheckToInitialize();
  SoundManager* m = SoundManager::sharedInstance().Get();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->musicSource->mute());
  EXPECT_TRUE(m->effectSource->mute());
}

TEST_F(SoundManagerTest, QuitPanelQuitsTheApp) {
  auto* view = PopupManager::ShowOverlay(scenedata::kGameQuitPanelTemplate,
                                         engine::SceneManager::FindByPath("MenuUI"));
  auto* panel = dynamic_cast<GameQuitPanel*>(view);
  ASSERT_NE(panel, nullptr);
  // Checked before the press, so the later true must come from the button.
  EXPECT_FALSE(engine::Application::QuitRequested());
  panel->OnQuitPressed();
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_TRUE(panel->IsHiding());
}

}  // namespace
