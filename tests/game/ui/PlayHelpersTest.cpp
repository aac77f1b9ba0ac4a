/*
 * Checks the play helpers from the panel's switches and sliders through to their effect on
 * scanning, sound volume, celebrations and panel animation. Choices are made by tapping or by
 * setting the saved values, then read back from Prefs, the sound sources or the scene. Two tests
 * play a full board with SolveBoard and watch the 240 frames that follow, one for burst and glow
 * objects and one for the brightness of the drawn picture. The flash counter used for the latter
 * has its own test on made-up brightness series.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/BoardCues.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PiecePicker.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"
#include "game/ui/OverlayView.h"
#include "game/ui/PlayHelpersPanel.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TemplateNames.h"
#include "tests/support/GameFixture.h"

using QV::PlayHelpers;

namespace {

// Flashes in the busiest second of a luminance series: a flash is a pair of opposing swings of
// a tenth or more of full luminance, the darker side below 0.8.
int MostFlashesInASecond(const std::vector<double>& lum, int framesPerSecond) {
  // Frame numbers at which the brightness turned, meaning a large enough swing against the
  // direction of the last one. Two turns make one flash.
  std::vector<int> turns;
  // The value that swings are measured from: the peak or low point reached since the last turn.
  double extreme = lum.empty() ? 0 : lum[0];
  int direction = 0;
  for (int i = 1; i < static_cast<int>(lum.size()); ++i) {
    double change = lum[i] - extreme;
    int d = change > 0 ? 1 : -1;
    // Measuring from the extreme and not from the previous frame catches a swing spread over
    // several frames. Going from 0.2 to 0.6 is a change of 0.4 with a darker side of 0.2, so it
    // counts; a further rise in the same direction does not count again.
    if (std::abs(change) >= 0.1 && std::min(lum[i], extreme) < 0.8 && d != direction) {
      turns.push_back(i);
      direction = d;
      extreme = lum[i];
    } else if ((direction >= 0 && lum[i] > extreme) || (direction < 0 && lum[i] < extreme)) {
      // While the brightness keeps going the same way the extreme moves with it, so the next
      // opposing swing is measured from the true peak. Before the first turn it follows rises
      // alone, leaving the highest value so far as the reference for a fall.
      extreme = lum[i];
    }
  }
  size_t most = 0;
  // Starting a window at each turn is enough, since the busiest second can be shifted to begin at
  // one. At 60 frames a second, a window from frame 6 takes in turns up to frame 65.
  for (size_t i = 0; i < turns.size(); ++i) {
    size_t in = 0;
    for (size_t j = i; j < turns.size() && turns[j] - turns[i] < framesPerSecond; ++j) ++in;
    most = std::max(most, in);
  }
  // An odd turn left over is half a flash and is dropped by the integer division.
  return static_cast<int>(most / 2);
}

class PlayHelpersTest : public testsupport::GameFixture {
 protected:
  // Gives null if the template does not hold a SettingsPanel. The wait lets the panel arrive, so
  // that later taps hit the buttons at their final places.
  SettingsPanel* OpenSettings() {
    LoadNow("TestScene");
    Frames(1);
    engine::GameObject* parent = engine::SceneManager::ActiveScene()->roots()[1].get();
    auto* panel = dynamic_cast<SettingsPanel*>(
        PopupManager::ShowOverlay(scenedata::kSettingsPanelTemplate, parent));
    Seconds(0.5f);
    return panel;
  }
  void Press(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root->Find(path);
    ASSERT_TRUE(o) << path;
    Tap(engine::UiSystem::ObjectToScreen(o).Apply({0, 0}));
  }
  // Every piece carried upright to its sum the way the keys do it.
  void SolveBoard() {
    auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
    auto* picker = engine::SceneManager::FindObjectOfType<PiecePicker>();
    ASSERT_TRUE(gc && picker);
    // For each piece: turn it to 0 and wait for the turn to finish, pick it up, then press the
    // focus target of the first free slot with the same result. Several slots may share a result,
    // so the loop stops at the first match, and the wait after it lets the piece land before the
    // next one is picked.
    for (FilledPiece* piece : engine::Alive(gc->filledPieces)) {
      piece->Rotate(0, FilledPiece::kUsualTurnTime, false);
      Seconds(0.3f);
      picker->Pick(piece, false);
      for (EmptyPiece* slot : engine::Alive(gc->emptyPieces))
        if (slot->IsAvailable && slot->Result == piece->Result) {
          for (const engine::FocusTarget& t : picker->FocusTargets())
            if (t.object.Get() == slot->gameObject()) t.press();
          break;
        }
      Seconds(0.5f);
    }
    // Proves that the whole board was filled; without it a test about the celebration could watch
    // a board that never finished.
    ASSERT_EQ(gc->placedPieces, 16);
  }
};

TEST_F(PlayHelpersTest, EachHelperIsSavedAndTheVolumesReachTheirChannels) {
  SettingsPanel* settings = OpenSettings();
  ASSERT_TRUE(settings && settings->playHelpersPanel);
  Press(settings->gameObject(), "Panel/NormalItems/Helpers/HelpersButton");
  PlayHelpersPanel* helpers = settings->playHelpersPanel.Get();
  ASSERT_TRUE(helpers->gameObject()->activeInHierarchy());
  Press(helpers->gameObject(), "TapToPlace/Toggle");
  Press(helpers->gameObject(), "CalmMotion/Toggle");
  Press(helpers->gameObject(), "ScanTime/Scan 3");
  EXPECT_EQ(engine::Prefs::GetInt(PlayHelpers::kTapToPlaceKey, 0), 1212);
  EXPECT_EQ(engine::Prefs::GetInt(PlayHelpers::kCalmMotionKey, 0), 1212);
  // Scan times are kept in tenths of a second, so the choice of 3 is stored as 30 and comes back
  // as 3.0 seconds.
  EXPECT_EQ(PlayHelpers::ScanTenths(), 30);
  EXPECT_EQ(engine::Focus::ScanInterval(), 0);  // chosen, but one switch is still off
  Press(helpers->gameObject(), "OneSwitch/Toggle");
  EXPECT_EQ(engine::Focus::ScanInterval(), 3.0f);
  helpers->oneSwitchToggle->Click();
  EXPECT_EQ(engine::Focus::ScanInterval(), 0);

  // The sliders stand for music, effects and voice in that order. Music and voice are scaled by a
  // base volume of their own, while effects take the slider value as it is. The chosen volume is
  // read back as a percentage, 0.5 as 50.
  helpers->volumeSliders[0]->SetValue(0.5f);
  helpers->volumeSliders[1]->SetValue(0.4f);
  helpers->volumeSliders[2]->SetValue(0.2f);
  SoundManager* sound = SoundManager::sharedInstance().Get();
  auto* voice = sound->gameObject()->GetComponent<ReadAloud>();
  EXPECT_FLOAT_EQ(sound->musicSource->volume, SoundManager::kMusicVolume * 0.5f);
  EXPECT_FLOAT_EQ(sound->effectSource->volume, 0.4f);
  EXPECT_FLOAT_EQ(voice->voiceSource->volume, ReadAloud::kVolume * 0.2f);
  // The switches keep winning: a muted channel stays muted at any volume.
  settings->OnSoundToggled(false);  // the switch on the page behind
  helpers->volumeSliders[1]->SetValue(1.0f);
  EXPECT_TRUE(sound->effectSource->mute());

  // The next run starts with what was chosen.
  NextRun();
  LoadNow("TestScene");
  // After NextRun the sound manager is created and fetched again; the pointer from before must not
  // be used for these checks, which are about values loaded from the store.
  Frames(1);
  SoundManager::CheckToInitialize();
  sound = SoundManager::sharedInstance().Get();
  ASSERT_TRUE(sound);
  EXPECT_EQ(PlayHelpers::Volume(PlayHelpers::Channel::kMusic), 50);
  EXPECT_FLOAT_EQ(sound->musicSource->volume, SoundManager::kMusicVolume * 0.5f);
  EXPECT_TRUE(PlayHelpers::TapToPlace());
}

// Saved numbers are limited when read: 999 tenths becomes the longest choice of 4 seconds, and -20
// becomes a volume of 0.
TEST_F(PlayHelpersTest, OutOfRangeSavedValuesStayWithinTheChoice) {
  engine::Prefs::SetInt(PlayHelpers::kScanTenthsKey, 999);
  engine::Prefs::SetInt(PlayHelpers::kVoiceVolumeKey, -20);
  EXPECT_EQ(PlayHelpers::ScanSeconds(), 4.0f);
  EXPECT_EQ(PlayHelpers::Volume(PlayHelpers::Channel::kVoice), 0);
  EXPECT_EQ(PlayHelpers::ScanInterval(), 0);  // one switch is off
}

// Calm motion: no bursts while the board is played and finished, a soft glow instead; the same
// board without it bursts as before.
TEST_F(PlayHelpersTest, CalmMotionCelebratesWithAGlowAndNoBursts) {
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "lively");
    PlayHelpers::SetCalmMotion(calm);
    PlayBoard(4, "kAddition", "kEasy");
    Seconds(1.5f);
    SolveBoard();
    int bursts = 0, glows = 0;
    // Counts the frames in which at least one such object exists. Looking after each frame is
    // needed because the effects are short-lived and could be gone by the end.
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      bursts += !engine::SceneManager::FindObjectsOfType<SparkleBurst>().empty();
      glows += !engine::SceneManager::FindObjectsOfType<GlowCue>().empty();
    }
    // Both directions are checked in both modes: the calm run must show a glow and no burst, the
    // lively run a burst and no glow.
    EXPECT_EQ(bursts > 0, !calm);
    EXPECT_EQ(glows > 0, calm);
  }
}

TEST_F(PlayHelpersTest, CalmPanelsFadeInWhereTheyRest) {
  PlayHelpers::SetCalmMotion(true);
  LoadNow("TestScene");
  Frames(1);
  engine::GameObject* parent = engine::SceneManager::ActiveScene()->roots()[1].get();
  OverlayView* panel = PopupManager::ShowOverlay(scenedata::kSettingsPanelTemplate, parent);
  ASSERT_TRUE(panel && panel->transformToAnimate);
  // Read right after the panel is shown, before a frame has passed, so the loop below covers the
  // fade from its first moment.
  float restY = panel->originalYPos;
  auto* group = panel->transformToAnimate->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  // Starts below any possible alpha, so the first comparison passes.
  float lastAlpha = -1;
  for (int i = 0; i < 40; ++i) {
    // In calm mode the panel may not move at all: its height is compared in each frame, while the
    // alpha may rise or stay but not drop.
    EXPECT_FLOAT_EQ(panel->transformToAnimate->transform().localPosition().y, restY);
    EXPECT_GE(group->alpha, lastAlpha);
    lastAlpha = group->alpha;
    Frames(1);
  }
  EXPECT_FLOAT_EQ(group->alpha, 1);
  panel->OnClosePressed();
  Seconds(0.1f);
  EXPECT_LT(group->alpha, 1);
  EXPECT_FLOAT_EQ(panel->transformToAnimate->transform().localPosition().y, restY);
}

// Without calm motion the celebration still never flashes more than three times in a second:
// over every quarter of the screen, luminance swings of a tenth or more (with the darker side
// below 0.8) are counted in each one-second window of frames.
TEST_F(PlayHelpersTest, TheCelebrationFlashesAtMostThreeTimesASecond) {
  auto backend = engine::HeadlessBackend::Create({.headless = true});
  ASSERT_TRUE(backend);
  PlayBoard(9, "kAddition", "kEasy");
  Seconds(1.5f);
  SolveBoard();
  constexpr int kTiles = 2;
  // One brightness series for each quarter of the screen, since a flash in one corner could vanish
  // in an average over the whole picture.
  std::vector<std::vector<double>> series(kTiles * kTiles);
  for (int f = 0; f < 240; ++f) {
    Frames(1);
    backend->Render();
    SDL_Surface* s = backend->surface();
    std::vector<double> sum(series.size(), 0);
    std::vector<int> count(series.size(), 0);
    // Taking every second pixel in both directions reads a quarter of them, which keeps 240 frames
    // affordable and still gives a good average.
    for (int y = 0; y < s->h; y += 2)
      for (int x = 0; x < s->w; x += 2) {
        // The pitch is a row's length in bytes; divided by 4 it becomes a step in 32-bit pixels.
        // This needs a surface with four bytes per pixel.
        Uint32 p = static_cast<Uint32*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        // Turns an sRGB channel value into linear light. The weighted sum below is relative
        // luminance, which is defined on linear values and would be wrong on the raw ones.
        auto lin = [](Uint8 c) {
          double v = c / 255.0;
          return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // Integer division gives row and column as 0 or 1, and the index is row * 2 + column. On a
        // 960 x 540 surface the pixel at x = 600, y = 300 has row 600 / 540 = 1 and column 1200 /
        // 960 = 1, so it falls in tile 3.
        size_t tile = static_cast<size_t>(y * kTiles / s->h * kTiles + x * kTiles / s->w);
        sum[tile] += 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
        ++count[tile];
      }
    for (size_t t = 0; t < series.size(); ++t) series[t].push_back(sum[t] / count[t]);
  }
  for (const std::vector<double>& lum : series) EXPECT_LE(MostFlashesInASecond(lum, 60), 3);
}

TEST(FlashCountTest, CountsOpposingSwingsOfATenth) {
  // Builds 120 frames, two seconds, of a square wave that starts low and switches every half
  // period. With period 12 it switches every 6 frames, so a 60-frame window holds 10 turns, or
  // five flashes.
  auto wave = [](int period, double low, double high) {
    std::vector<double> v;
    for (int i = 0; i < 120; ++i) v.push_back((i / (period / 2)) % 2 ? high : low);
    return v;
  };
  EXPECT_EQ(MostFlashesInASecond(wave(12, 0.2, 0.6), 60), 5);    // five a second
  EXPECT_EQ(MostFlashesInASecond(wave(30, 0.2, 0.6), 60), 2);    // two a second
  EXPECT_EQ(MostFlashesInASecond(wave(12, 0.2, 0.25), 60), 0);   // too small a swing
  // The swing of 0.14 is large enough, but its darker side of 0.85 is not below 0.8.
  EXPECT_EQ(MostFlashesInASecond(wave(12, 0.85, 0.99), 60), 0);  // all very bright
  std::vector<double> fade;
  // Rises from 0.1 to about 0.6 and sinks back. The rise just moves the extreme along, and the
  // fall gives a single turn, which is half a flash and rounds down to 0.
  for (int i = 0; i < 120; ++i) fade.push_back(0.1 + 0.5 * std::sin(i / 120.0 * 3.14159));
  EXPECT_EQ(MostFlashesInASecond(fade, 60), 0);  // one slow swell over two seconds
}

}  // namespace
