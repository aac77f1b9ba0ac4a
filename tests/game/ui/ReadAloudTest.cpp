#include "game/audio/ReadAloud.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

using QV::GameMode;

namespace {

class ReadAloudTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow("DifficultySelectionScene");
    engine::Mixer::TakePlayed();
  }
  // Voice clips started since the last call, in order.
  std::vector<std::string> Voice(bool* anyMuted = nullptr) {
    std::vector<std::string> clips;
    for (auto& cue : engine::Mixer::TakePlayed()) {
      if (cue.channel != "voice") continue;
      clips.push_back(cue.clip);
      if (anyMuted) *anyMuted |= cue.muted;
    }
    return clips;
  }
};

// "8 + 8 = 16" comes out as its five words, in order, in the child's language; the first word
// starts at once, in the frame of the touch.
TEST_F(ReadAloudTest, FactIsSpokenWordByWordInTheLanguageOfTheGame) {
  struct Case {
    const char* language;
    std::vector<std::string> clips;
  };
  for (const Case& c : {Case{"English", {"en_8", "en_plus", "en_8", "en_is", "en_16"}},
                        Case{"Deutsch", {"de_8", "de_plus", "de_8", "de_is", "de_16"}}}) {
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage(c.language));
    ReadAloud::SayFact(8, GameMode::kAddition, 8, 16);
    EXPECT_EQ(Voice(), std::vector<std::string>{c.clips[0]}) << c.language;
    Seconds(6);
    std::vector<std::string> rest(c.clips.begin() + 1, c.clips.end());
    EXPECT_EQ(Voice(), rest) << c.language;
  }
}

TEST_F(ReadAloudTest, ANewPhraseStopsTheOld) {
  ReadAloud::SayFact(7, GameMode::kMultiplication, 3, 21);
  Frames(1);
  ReadAloud::SayNumber(5);
  Seconds(4);
  EXPECT_EQ(Voice(), (std::vector<std::string>{"en_7", "en_5"}));
}

TEST_F(ReadAloudTest, FollowsTheSoundMuteAndTheVoiceSwitch) {
  SoundManager::MuteSound(true);
  ReadAloud::SayNumber(12);
  bool muted = false;
  EXPECT_EQ(Voice(&muted), std::vector<std::string>{"en_12"});
  EXPECT_TRUE(muted);
  SoundManager::MuteSound(false);

  ReadAloud::SetVoiceOn(false);
  ReadAloud::SaySum(4, GameMode::kDivision, 2);
  Seconds(3);
  EXPECT_TRUE(Voice().empty());
}

// The voice switch is on for a new player and saved when switched off; a sound manager made later
// (the next run of the app) starts with it.
TEST_F(ReadAloudTest, VoiceSwitchIsSavedAndOnByDefault) {
  EXPECT_FALSE(QV::Utils::IsVoiceMuted());
  EXPECT_TRUE(ReadAloud::IsVoiceOn());
  QV::Utils::MuteVoice(true);
  EXPECT_EQ(engine::Prefs::GetInt(QV::Utils::kVoiceToggleKey, 0), 1);

  for (auto* m : engine::SceneManager::FindObjectsOfType<SoundManager>())
    engine::Destroy(m->gameObject());
  Frames(1);
  ReadAloud::SetVoiceOn(true);
  SoundManager::CheckToInitialize();
  EXPECT_FALSE(ReadAloud::IsVoiceOn());
  ReadAloud::SayNumber(3);
  Seconds(2);
  EXPECT_TRUE(Voice().empty());
}

// A word without a clip is left out with one log line, however often it comes up; the rest of the
// phrase is still spoken.
TEST_F(ReadAloudTest, MissingClipIsSkippedWithOneLogLine) {
  engine::TakeLogLines();
  for (int i = 0; i < 2; ++i) {
    ReadAloud::SayFact(150, GameMode::kAddition, 150, 300);
    Seconds(6);
    EXPECT_EQ(Voice(), (std::vector<std::string>{"en_150", "en_plus", "en_150", "en_is"}));
  }
  int lines = 0;
  for (auto& line : engine::TakeLogLines()) lines += line.find("en_300") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// On the board: a finger on an open slot reads its sum, picking up a piece says its number, and a
// right drop says the whole fact.
TEST_F(ReadAloudTest, TheBoardAnswersAFinger) {
  PlayBoard(1, "kSubtraction", "kEasy");
  auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
  engine::Mixer::TakePlayed();
  EmptyPiece* slot = gc->emptyPieces[6].Get();
  auto word = [](int n) { return "en_" + std::to_string(n); };
  Tap(ScreenOf(slot->gameObject()));
  Seconds(3);
  EXPECT_EQ(Voice(),
            (std::vector<std::string>{word(slot->element1), "en_minus", word(slot->element2)}));

  FilledPiece* piece = gc->filledPieces[6].Get();
  piece->transform().SetLocalRotationZ(0);
  Drag(ScreenOf(piece->gameObject()), ScreenOf(slot->gameObject()));
  ASSERT_TRUE(piece->isPlacedCorrectly);
  Seconds(5);
  EXPECT_EQ(Voice(),
            (std::vector<std::string>{word(piece->Result), word(slot->element1), "en_minus",
                                      word(slot->element2), "en_is", word(piece->Result)}));
}

}  // namespace
