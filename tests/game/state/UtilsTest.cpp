/*
 * Checks how the Utils functions read, write and clear the saved game state, down to the exact
 * keys and values in Prefs. Most tests change state through Utils and then look at Prefs directly,
 * or plant a raw value in Prefs and read it back through Utils, so each side is checked against
 * the stored form and not just against the other. Saved() turns the whole store into a map, which
 * lets a test prove that nothing extra was written. The coin tests also listen to OnCoinsUpdated,
 * and the last test covers the enum names that some keys and the award string are built from.
 */
#include "game/state/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

namespace QV {
namespace {

using engine::Prefs;
using Type = PuzzleAward::PuzzleType;

class UtilsTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for each test, so this member is created anew too and
  // no test starts with what another one saved.
  engine::World world;  // with settings of its own, in memory

  // Everything saved, as key -> int or string.
  static std::map<std::string, std::variant<int32_t, std::string>> Saved() {
    // A sorted map makes the comparison independent of the order in which Prefs lists its entries.
    // The variant keeps the stored type significant: an int 7 and a string "7" compare as
    // different.
    std::map<std::string, std::variant<int32_t, std::string>> out;
    for (const auto& e : Prefs::All()) {
      if (e.isInt) {
        out[e.key] = e.intValue;
      } else {
        out[e.key] = e.stringValue;
      }
    }
    return out;
  }
};

TEST_F(UtilsTest, FreshInstallReadsDefaults) {
  // Normal puzzles read as unlocked with nothing stored, while a daily bonus puzzle needs a saved
  // flag, as the next check shows for the same number 1.
  for (int n = 1; n <= Utils::totalPuzzles; ++n) EXPECT_TRUE(Utils::IsPuzzleUnlocked(n, false));
  EXPECT_FALSE(Utils::IsPuzzleUnlocked(1, true));
  EXPECT_EQ(Utils::GetLastSelectedPuzzle(), std::make_pair(1, false));
  EXPECT_EQ(Utils::GetLastSelectedPage(), 0);
  EXPECT_EQ(Utils::GetNextDailyBonusPuzzleNumber(), 1);
  EXPECT_TRUE(Utils::IsAnyDailyBonusPuzzleAvailable());
  EXPECT_EQ(Utils::GetCompletedPuzzlesToShowRate(), 5);
  EXPECT_EQ(Utils::GetPuzzleAward(), std::nullopt);
  EXPECT_TRUE(Utils::CanSetInitialCoins());
  EXPECT_EQ(Utils::GetCoins(), 0);
  EXPECT_EQ(Utils::GetPuzzlesCompleted(), 0);
  EXPECT_FALSE(Utils::IsSoundMuted());
  EXPECT_FALSE(Utils::IsMusicMuted());
  EXPECT_FALSE(Utils::HasRated());
  EXPECT_TRUE(Saved().empty()) << "reading must not write";

  // The reads above had to leave the store empty, so the marker found here can come only from
  // Initialize. Changing it to 1 before the second call shows that an existing marker is kept,
  // whatever its non-zero value.
  Utils::Initialize();
  EXPECT_EQ(Prefs::GetInt("FirstRunKey", 0), 12);
  Prefs::SetInt("FirstRunKey", 1);
  Utils::Initialize();  // already marked: left alone
  EXPECT_EQ(Prefs::GetInt("FirstRunKey", 0), 1);
}

TEST_F(UtilsTest, KeysAndValuesAreExact) {
  // The calls below touch the different kinds of entry once, with arguments chosen so that no two
  // share a key. The two completions differ in number, operation, difficulty and kind, which makes
  // each part of the key visible.
  Utils::CompletePuzzle(12, GameMode::kMultiplication, DifficultyLevel::kHard, false);
  Utils::CompletePuzzle(3, GameMode::kAddition, DifficultyLevel::kEasy, true);
  Utils::UnlockPuzzle(3, true);
  Utils::UnlockPuzzle(4, false);  // normal puzzles need no entry
  Utils::SetLastSelectedPuzzle(7, false);
  Utils::setLastSelectedPage(2);
  Utils::IncrementPuzzlesCompleted();
  Utils::IncrementPuzzlesCompleted();
  Utils::SaveRatedApp();
  Utils::UpdatePuzzleNumberToShowRate();
  Utils::MuteSound(true);
  Utils::MuteMusic(false);
  // The amount is added to the balance, which starts at 0, so 40 is what ends up stored.
  Utils::UpdateCoins(40);
  Utils::SetLastPuzzleAward(7, GameMode::kSubtraction, DifficultyLevel::kHard, Type::kNormal);

  using V = std::variant<int32_t, std::string>;
  // Completion keys join the prefix, the puzzle number and the enumerator names, with "True" added
  // for a daily bonus puzzle: 3, kAddition, kEasy, true gives
  // PuzzleCompleteKey3kAdditionkEasyTrue. A normal puzzle gets no suffix. Renaming an enumerator's
  // text or a key would leave existing saves unread, which is why the literals are spelled out
  // here and not built from the code under test.
  const std::map<std::string, V> expected = {
      {"PuzzleCompleteKey12kMultiplicationkHard", V(1212)},
      {"PuzzleCompleteKey3kAdditionkEasyTrue", V(1212)},
      {"PuzzleKey3True", V(1212)},
      {"LastSelectedPuzzle", V(7)},
      {"LastSelectedPageNumber", V(2)},
      {"completedPuzzles", V(2)},
      {"hasUserRated", V(1212)},
      {"puzzleNumberToShowRateKey", V(15)},
      {"SoundToggle", V(1)},
      {"MusicToggle", V(0)},
      {"CoinsKey", V(40)},
      {"lastPuzzleAwardKey", V(std::string("7_1_2"))},
  };
  // Comparing the full map also catches entries that should not exist, such as one for the
  // UnlockPuzzle(4, false) call above.
  EXPECT_EQ(Saved(), expected);

  // One flag per puzzle, operation, difficulty and kind.
  EXPECT_TRUE(
      Utils::IsPuzzleComplete(12, GameMode::kMultiplication, DifficultyLevel::kHard, false));
  EXPECT_FALSE(
      Utils::IsPuzzleComplete(12, GameMode::kMultiplication, DifficultyLevel::kHard, true));
  EXPECT_FALSE(Utils::IsPuzzleComplete(12, GameMode::kDivision, DifficultyLevel::kHard, false));
  EXPECT_TRUE(Utils::IsPuzzleComplete(3, GameMode::kAddition, DifficultyLevel::kEasy, true));
  EXPECT_FALSE(Utils::IsPuzzleComplete(3, GameMode::kAddition, DifficultyLevel::kEasy, false));
  EXPECT_TRUE(Utils::IsPuzzleUnlocked(3, true));
  // The threshold starts at 5 and moves by 10 with each update: 15 after the call above, 25 after
  // the next one.
  EXPECT_EQ(Utils::GetCompletedPuzzlesToShowRate(), 15);
  Utils::UpdatePuzzleNumberToShowRate();
  EXPECT_EQ(Utils::GetCompletedPuzzlesToShowRate(), 25);
}

TEST_F(UtilsTest, FlagsOfEarlierInstallsReadAsSetWhenNonZero) {
  // The values planted here differ from what the setters write: 12 and 1 where they store 1212,
  // and 1212 where the sound switch stores 1. Readers must therefore test for non-zero and not for
  // one particular number, while a stored 0 still counts as not set.
  Prefs::SetInt("PuzzleKey5True", 12);
  Prefs::SetInt("hasUserRated", 1);
  Prefs::SetInt("SoundToggle", 1212);
  Prefs::SetInt("PuzzleKey6True", 0);
  EXPECT_TRUE(Utils::IsPuzzleUnlocked(5, true));
  EXPECT_TRUE(Utils::HasRated());
  EXPECT_TRUE(Utils::IsSoundMuted());
  EXPECT_FALSE(Utils::IsPuzzleUnlocked(6, true));
}

TEST_F(UtilsTest, OnlyOneLastSelectedPuzzleIsKept) {
  Utils::SetLastSelectedPuzzle(7, false);
  Utils::SetLastSelectedPuzzle(3, true);
  // Normal and daily bonus selections live under separate keys. Saving one kind has to delete the
  // other's key, or the getter would find two candidates and could return the older one.
  EXPECT_FALSE(Prefs::HasKey("LastSelectedPuzzle"));
  EXPECT_EQ(Utils::GetLastSelectedPuzzle(), std::make_pair(3, true));
  Utils::SetLastSelectedPuzzle(9, false);
  EXPECT_FALSE(Prefs::HasKey("LastSelectedDailyBonusPuzzle"));
  EXPECT_EQ(Utils::GetLastSelectedPuzzle(), std::make_pair(9, false));
}

TEST_F(UtilsTest, DailyBonusSequenceResumesAtLowestNotWon) {
  // Puzzles 1, 2 and 4 are already won, leaving a gap at 3. Setting 3 unlocks it and then moves on
  // past 4, which is taken, so 5 is stored; simply adding one would have given 4.
  for (int n : {1, 2, 4}) Utils::UnlockPuzzle(n, true);
  Utils::SetNextDailyBonusPuzzleNumber(3);
  EXPECT_TRUE(Utils::IsPuzzleUnlocked(3, true));
  EXPECT_EQ(Prefs::GetInt("nextDailyBonusPuzzleNumber", 0), 5);
  EXPECT_EQ(Utils::GetNextDailyBonusPuzzleNumber(), 5);
}

TEST_F(UtilsTest, DailyBonusRunsOutAfterTheLastOne) {
  // With 1 to 99 unlocked, setting 100 wins the last one. The stored number becomes 101, one past
  // the end, and the getter turns that into -1 so callers do not receive a puzzle number that does
  // not exist.
  for (int n = 1; n <= 99; ++n) Utils::UnlockPuzzle(n, true);
  Utils::SetNextDailyBonusPuzzleNumber(100);
  EXPECT_EQ(Prefs::GetInt("nextDailyBonusPuzzleNumber", 0), 101);
  EXPECT_EQ(Utils::GetNextDailyBonusPuzzleNumber(), -1);
  EXPECT_FALSE(Utils::IsAnyDailyBonusPuzzleAvailable());
}

TEST_F(UtilsTest, AwardIsStoredAsNumbersWithTypeNameOnlyForBonus) {
  // The string holds the puzzle number, then the operation and the difficulty as enum values:
  // kSubtraction is 1 and kHard is 2, giving "7_1_2". Reordering either enum would change the
  // meaning of awards already saved.
  Utils::SetLastPuzzleAward(7, GameMode::kSubtraction, DifficultyLevel::kHard, Type::kNormal);
  EXPECT_EQ(Prefs::GetString("lastPuzzleAwardKey", ""), "7_1_2");
  EXPECT_EQ(Utils::GetPuzzleAward(),
            PuzzleAward(7, GameMode::kSubtraction, DifficultyLevel::kHard, Type::kNormal));

  // A daily bonus award adds the type name as a fourth part; a normal one leaves it out, so three
  // parts read back as normal.
  Utils::SetLastPuzzleAward(3, GameMode::kAddition, DifficultyLevel::kEasy, Type::kDailyBonus);
  EXPECT_EQ(Prefs::GetString("lastPuzzleAwardKey", ""), "3_0_0_kDailyBonus");
  EXPECT_EQ(Utils::GetPuzzleAward(),
            PuzzleAward(3, GameMode::kAddition, DifficultyLevel::kEasy, Type::kDailyBonus));

  Utils::ClearLastPuzzleAward();
  EXPECT_FALSE(Prefs::HasKey("lastPuzzleAwardKey"));
  EXPECT_EQ(Utils::GetPuzzleAward(), std::nullopt);
}

TEST_F(UtilsTest, AwardStringsAreReadStrictly) {
  const auto normal = PuzzleAward(7, GameMode::kSubtraction, DifficultyLevel::kHard, Type::kNormal);
  const auto bonus =
      PuzzleAward(7, GameMode::kSubtraction, DifficultyLevel::kHard, Type::kDailyBonus);
  // Each row pairs a stored string with what must be read from it. The three numbers have to be
  // complete, plain and in range or the whole award is dropped, whereas a fault in the type part
  // just falls back to a normal award. The puzzle number itself is not limited to positive values,
  // as the last row shows.
  const struct {
    const char* stored;
    std::optional<PuzzleAward> expected;
  } cases[] = {
      {"", std::nullopt},
      {"x_1_2", std::nullopt},
      {"7_1", std::nullopt},
      {"7__2", std::nullopt},
      {"+7_1_2", std::nullopt},
      {" 7_1_2", std::nullopt},
      {"7_1_2 ", std::nullopt},
      {"7.0_1_2", std::nullopt},
      {"7_4_2", std::nullopt},  // no such operation
      {"7_1_3", std::nullopt},  // no such difficulty
      {"7_-1_2", std::nullopt},
      {"99999999999_1_2", std::nullopt},
      {"7_1_2_kDailyBonus", bonus},
      {"7_1_2_kWeekly", normal},  // an unknown type is a normal award
      {"7_1_2_", normal},
      {"7_1_2_kDailyBonus_x", normal},  // the type is read only from exactly four parts
      {"-3_0_0", PuzzleAward(-3, GameMode::kAddition, DifficultyLevel::kEasy, Type::kNormal)},
  };
  for (const auto& c : cases) {
    Prefs::SetString("lastPuzzleAwardKey", c.stored);
    EXPECT_EQ(Utils::GetPuzzleAward(), c.expected) << '"' << c.stored << '"';
  }
  Prefs::SetInt("lastPuzzleAwardKey", 712);  // wrong type: nothing pending
  EXPECT_EQ(Utils::GetPuzzleAward(), std::nullopt);
}

TEST_F(UtilsTest, CoinsStayWithinRangeAndEveryChangeIsAnnounced) {
  // Declared before the subscription so that it is destroyed after it; the callback writes into
  // this vector by reference.
  std::vector<int32_t> announced;
  engine::Subscription s =
      Utils::OnCoinsUpdated().Subscribe([&](int32_t c) { announced.push_back(c); });
  Utils::UpdateCoins(3);
  EXPECT_FALSE(Utils::CanSetInitialCoins());
  // 3 - 5 would be -2, so the balance stops at 0.
  Utils::UpdateCoins(-5);
  EXPECT_EQ(Utils::GetCoins(), 0);
  // From 0 this reaches exactly INT_MAX. Adding 10 more would overflow a 32-bit int, so the sum
  // has to be held at the limit instead of wrapping to a negative balance.
  Utils::UpdateCoins(INT_MAX);
  Utils::UpdateCoins(10);
  EXPECT_EQ(Utils::GetCoins(), INT_MAX);
  // INT_MAX + INT_MIN is -1, which again ends at 0.
  Utils::UpdateCoins(INT_MIN);
  EXPECT_EQ(Utils::GetCoins(), 0);
  // Five updates give five announcements, each carrying the balance after limiting and not the
  // amount asked for. The second INT_MAX shows that an update which changes nothing is still
  // announced.
  EXPECT_EQ(announced, (std::vector<int32_t>{3, 0, INT_MAX, INT_MAX, 0}));
}

TEST_F(UtilsTest, ClearAllDataKeepsOnlyCoinsRatingAndSwitches) {
  Utils::UpdateCoins(250);
  Utils::SaveRatedApp();
  Utils::MuteSound(true);
  Utils::MuteMusic(false);
  Utils::MuteVoice(true);
  Utils::Initialize();
  Utils::UnlockPuzzle(3, true);
  Utils::CompletePuzzle(12, GameMode::kDivision, DifficultyLevel::kMedium, false);
  Utils::SetLastPuzzleAward(12, GameMode::kDivision, DifficultyLevel::kMedium, Type::kNormal);
  Utils::SetLastSelectedPuzzle(12, false);
  Utils::setLastSelectedPage(4);
  Utils::IncrementPuzzlesCompleted();
  Utils::UpdatePuzzleNumberToShowRate();
  Utils::SetNextDailyBonusPuzzleNumber(3);
  // Written straight into Prefs, to show that clearing also removes an entry no Utils call in this
  // test has made.
  Prefs::SetString("Daily_Bonus_Claimed", "2024-05-01 08:30:00");

  // Subscribing after the coins were set keeps that first update out of the list, so it records
  // just what ClearAllData announces.
  std::vector<int32_t> announced;
  engine::Subscription s =
      Utils::OnCoinsUpdated().Subscribe([&](int32_t c) { announced.push_back(c); });
  Utils::ClearAllData();

  using V = std::variant<int32_t, std::string>;
  EXPECT_EQ(Saved(), (std::map<std::string, V>{{"CoinsKey", V(250)},
                                               {"hasUserRated", V(1212)},
                                               {"SoundToggle", V(1)},
                                               {"MusicToggle", V(0)},
                                               {"VoiceToggle", V(1)}}));
  // The kept balance is announced once, with 250. A passing 0 on the way would show up here as a
  // second entry.
  EXPECT_EQ(announced, std::vector<int32_t>{250});
  EXPECT_TRUE(Utils::IsPuzzleUnlocked(12, false));
  EXPECT_FALSE(Utils::IsPuzzleUnlocked(3, true));

  // Not rated stays not rated.
  Prefs::DeleteKey("hasUserRated");
  // A clear that wrote the rating flag back without looking whether it had been there would make
  // this player count as having rated.
  Utils::ClearAllData();
  EXPECT_FALSE(Prefs::HasKey("hasUserRated"));
}

TEST(GameTypesTest, NamesRoundTripExactly) {
  // Names are part of saved keys, so each enumerator must survive the trip to text and back.
  for (auto m : {GameMode::kAddition, GameMode::kSubtraction, GameMode::kMultiplication,
                 GameMode::kDivision})
    EXPECT_EQ(ParseGameMode(ToString(m)), m);
  for (auto d : {DifficultyLevel::kEasy, DifficultyLevel::kMedium, DifficultyLevel::kHard})
    EXPECT_EQ(ParseDifficultyLevel(ToString(d)), d);
  EXPECT_EQ(ToString(GameMode::kMultiplication), "kMultiplication");
  EXPECT_EQ(ToString(Type::kDailyBonus), "kDailyBonus");
  EXPECT_EQ(ParsePuzzleType("kNormal"), Type::kNormal);
  // Parsing is case-sensitive and needs the leading k; near misses give nullopt, not a guess.
  EXPECT_EQ(ParseGameMode("kdivision"), std::nullopt);
  EXPECT_EQ(ParseGameMode("Division"), std::nullopt);
  EXPECT_EQ(ParseDifficultyLevel(""), std::nullopt);
  // A value outside the enum turns into its number instead of an empty or wrong name.
  EXPECT_EQ(ToString(static_cast<GameMode>(7)), "7");
}

}  // namespace
}  // namespace QV
