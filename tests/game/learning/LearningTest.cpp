/*
 * Checks how recorded answers become a status for each fact, which fact sets a board can be made
 * from, when a missed fact comes back, and what reports and exports contain. Answers reach the
 * current AnswerStore directly through Add or through Learning::Record, and the queries then read
 * them back. Most queries take the present time as an argument, so a test moves through days by
 * passing later times. The export test pins the clock instead, because Record takes no time.
 */
#include "game/learning/Learning.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/Prefs.h"
#include "game/gameplay/LearningBoard.h"
#include "game/learning/FactSets.h"
#include "game/profiles/Profiles.h"

namespace QV {
namespace {
using learning::FactSet;
using learning::FactStatus;
// Times here are whole seconds, so a day is 86,400.
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1'800'000'000;

// Without a session the answer gets at - 1, so answers given at different seconds count as
// different boards. Pass the same session to put several on one board.
engine::AnswerRecord Answer(GameMode mode, int a, int b, bool right, double seconds, int64_t at,
                            int64_t session = 0) {
  engine::AnswerRecord r;
  r.owner = Profiles::kFirstId;
  r.kind = static_cast<int32_t>(mode);
  r.a = a;
  r.b = b;
  r.right = right;
  r.millis = static_cast<int32_t>(seconds * 1000);
  r.at = at;
  r.session = session ? session : at - 1;
  return r;
}

class LearningTest : public ::testing::Test {
 protected:
  // The world member is constructed before SetUp runs, so Restore already works on this test's own
  // settings.
  void SetUp() override { Profiles::Restore(); }
  void Add(const engine::AnswerRecord& r) { engine::AnswerStore::Current().Add(r); }
  // This test's own settings and answers (in memory), clock pin and board being played.
  engine::World world;
};

TEST_F(LearningTest, AFactIsSecureOnlyAfterThreeQuickRightAnswersInARow) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, double>> answers;  // right, seconds; oldest first
    FactStatus status;
  };
  // The rows fix the edge of "quick": 5 s still counts in the first row, while 6 s in the second
  // breaks the run. The old miss in the first row does no harm because three quick right answers
  // follow it.
  const Case cases[] = {
      {"three quick right", {{false, 2}, {true, 2}, {true, 5}, {true, 3}}, FactStatus::kSecure},
      {"right but slow", {{true, 5}, {true, 6}, {true, 1}}, FactStatus::kLearning},
      {"only two answers", {{true, 1}, {true, 1}}, FactStatus::kLearning},
      {"missed last", {{true, 1}, {true, 1}, {true, 1}, {false, 1}}, FactStatus::kLearning},
      {"two of the last five missed",
       {{false, 1}, {true, 1}, {false, 1}, {true, 1}, {true, 9}},
       FactStatus::kOftenMissed},
  };
  for (const Case& c : cases) {
    std::vector<engine::AnswerRecord> log;
    for (size_t i = 0; i < c.answers.size(); ++i)
      log.push_back(Answer(GameMode::kAddition, 3, 4, c.answers[i].first, c.answers[i].second,
                           kStart + static_cast<int64_t>(i)));
    // Same operands and a miss: if operations were mixed, this would add a second fact or spoil
    // the status.
    log.push_back(Answer(GameMode::kSubtraction, 3, 4, false, 1, kStart));  // another operation
    auto facts = learning::Summarize(log, GameMode::kAddition);
    ASSERT_EQ(facts.size(), 1u) << c.what;
    EXPECT_EQ(facts.begin()->second.status, c.status) << c.what;
    EXPECT_EQ(facts.begin()->second.sum.result, 7);
  }
}

TEST_F(LearningTest, FactSetsThatCannotFillABoardAreRefusedWithAReason) {
  struct Case {
    GameMode mode;
    FactSet set;
    bool ok;
  };
  // Addition and subtraction use the first number, multiplication and division the list of tables.
  // Giving the wrong kind is refused both ways, as with {0, {2}} for addition and {10, {}} for
  // multiplication.
  const Case cases[] = {
      {GameMode::kAddition, {10, {}}, true},
      {GameMode::kAddition, {20, {}}, true},
      {GameMode::kSubtraction, {20, {}}, true},
      {GameMode::kSubtraction, {10, {}}, false},
      {GameMode::kAddition, {15, {}}, false},
      {GameMode::kAddition, {0, {2}}, false},
      {GameMode::kMultiplication, {0, {2, 5, 10}}, true},
      {GameMode::kMultiplication, {0, {7}}, false},
      {GameMode::kMultiplication, {10, {}}, false},
      {GameMode::kMultiplication, {0, {0, 3}}, false},
      {GameMode::kDivision, {0, {2}}, true},
      {GameMode::kDivision, {0, {10}}, false},
  };
  for (const Case& c : cases) {
    auto why = learning::CheckFactSet(c.mode, c.set);
    EXPECT_EQ(!why.has_value(), c.ok) << ToString(c.mode) << " " << learning::FormatFactSet(c.set);
    // Saving must give the same verdict as checking, with no value meaning accepted, so a caller
    // that skips the check still gets the reason.
    auto saved = learning::SaveFactSet(Profiles::kFirstId, c.mode, c.set);
    EXPECT_EQ(saved, why);
    if (!c.ok) {
      EXPECT_FALSE(why->empty());
    }
  }
  // Parsing sorts the tables and drops repeats: 10,2,5,2 becomes 2,5,10.
  EXPECT_EQ(learning::ParseFactSet("tables:10,2,5,2"), (FactSet{0, {2, 5, 10}}));
  for (const char* bad : {"", "tables:", "tables:11", "tables:2,,5", "within7", "tables:x"})
    EXPECT_FALSE(learning::ParseFactSet(bad)) << bad;
}

TEST_F(LearningTest, AMissedFactReturnsOnTheNextBoardThenAfterOneThreeAndSevenDays) {
  const int64_t missAt = kStart;
  Add(Answer(GameMode::kAddition, 6, 7, false, 3, missAt, missAt - 30));
  // A right answer on the board of the miss does not count as its return, so the fact is still due
  // at missAt + 60.
  Add(Answer(GameMode::kAddition, 6, 7, true, 9, missAt + 5, missAt - 30));  // same board
  Add(Answer(GameMode::kAddition, 2, 2, true, 1, missAt + 6, missAt - 30));  // never missed
  auto due = [&](int64_t now) {
    return Learning::DueForPractice(Profiles::kFirstId, GameMode::kAddition, now);
  };
  EXPECT_EQ(due(missAt + 60).size(), 1u);  // the next board
  EXPECT_TRUE(
      Learning::DueForPractice(Profiles::kFirstId, GameMode::kSubtraction, missAt + 60).empty());
  // The 9 s answers are right but too slow to count as quick. Otherwise three of them would secure
  // the fact and end the schedule early.
  Add(Answer(GameMode::kAddition, 6, 7, true, 9, missAt + 120, missAt + 100));
  EXPECT_TRUE(due(missAt + 200).empty());  // shown on the next board: not again today
  // Due again although the last answer came only a day less 120 s ago, so the wait is not a full
  // day from that answer.
  EXPECT_EQ(due(missAt + kDay).size(), 1u);
  Add(Answer(GameMode::kAddition, 6, 7, true, 9, missAt + kDay + 20, missAt + kDay + 10));
  EXPECT_TRUE(due(missAt + 2 * kDay).empty());
  // Day 3 is counted from the miss, being only two days after the second return.
  EXPECT_EQ(due(missAt + 3 * kDay).size(), 1u);
  Add(Answer(GameMode::kAddition, 6, 7, true, 9, missAt + 3 * kDay + 20, missAt + 3 * kDay + 10));
  EXPECT_EQ(due(missAt + 7 * kDay).size(), 1u);
  Add(Answer(GameMode::kAddition, 6, 7, true, 9, missAt + 7 * kDay + 20, missAt + 7 * kDay + 10));
  EXPECT_TRUE(due(missAt + 30 * kDay).empty());  // the schedule is done

  // Secured (three quick right answers), a missed fact is not practised any more.
  Add(Answer(GameMode::kSubtraction, 9, 1, false, 3, missAt, missAt - 30));
  // These share the session of the miss, so being secured is the only thing that can take the fact
  // off the list.
  for (int i = 1; i <= 3; ++i)
    Add(Answer(GameMode::kSubtraction, 9, 1, true, 1, missAt + i, missAt - 30));
  EXPECT_TRUE(
      Learning::DueForPractice(Profiles::kFirstId, GameMode::kSubtraction, missAt + kDay).empty());
}

TEST_F(LearningTest, BoardsKeepSixteenDifferentAnswersWithAFactSetAndPractice) {
  // A fixed seed makes the twenty boards the same on each run.
  engine::Random::Seed(7);
  ProblemsInfo info;
  info.easyAdditionData = {1, 9};
  info.easyMultiplicationDivisionData = {{1, 2, 3, 4, 5, 10}, 1, 6, 16, false, 3};
  // False means no reason came back, so the set was saved.
  ASSERT_FALSE(
      learning::SaveFactSet(Profiles::kFirstId, GameMode::kMultiplication, {0, {2, 5, 10}}));
  // Missed facts, some sharing an answer: only one of those may come back on a board.
  for (auto [a, b] : {std::pair{3, 4}, {6, 2}, {7, 7}, {9, 9}, {8, 3}})
    Add(Answer(GameMode::kMultiplication, a, b, false, 2, kStart, kStart - 10));
  Learning::SetPracticeMissed(Profiles::kFirstId, true);

  for (int board = 0; board < 20; ++board) {
    // A minute after the misses and on a later board, so the missed facts are due.
    auto sums = LearningBoardProblems(info, GameMode::kMultiplication, DifficultyLevel::kEasy,
                                      Profiles::kFirstId, kStart + 60);
    ASSERT_EQ(sums.size(), 16u);
    std::set<int> answers;
    int practised = 0;
    for (const auto& s : sums) {
      answers.insert(s.Result);
      EXPECT_EQ(s.Element1 * s.Element2, s.Result);
      // The missed facts all have a first factor outside the set, so this test alone tells them
      // apart; 6x2 counts as practised despite its 2.
      bool fromSet = s.Element1 == 2 || s.Element1 == 5 || s.Element1 == 10;
      if (!fromSet) ++practised;
    }
    EXPECT_EQ(answers.size(), 16u);
    // The missed answers are 12, 12, 49, 81 and 24. Practice brings them back although the set
    // lacks their tables.
    EXPECT_EQ(practised, 4);  // 3x4 and 6x2 share 12: four of the five answers come back
  }
  // Practice off and no set: the level's ranges, as specified.
  Learning::SetPracticeMissed(Profiles::kFirstId, false);
  // The saved set belongs to multiplication, so addition has none here.
  for (const auto& s : LearningBoardProblems(info, GameMode::kAddition, DifficultyLevel::kEasy,
                                             Profiles::kFirstId, kStart))
    EXPECT_TRUE(s.Element1 >= 1 && s.Element1 <= 9 && s.Element2 >= 1 && s.Element2 <= 9);
}

TEST_F(LearningTest, TheDaysOfPlayAndTheExportBelongToTheChild) {
  // Pinned before anything is recorded, so both rows carry the time that the expected text is
  // built from.
  engine::Clock::pinned() = engine::Clock::TimePoint(std::chrono::seconds(kStart));
  Learning::BoardStarted();
  Learning::Record(GameMode::kDivision, 12, 3, 4, true, true, 2.25);
  Learning::Record(GameMode::kDivision, 12, 3, 5, false, false, 1.0);
  Learning::BoardEnded(true, 90);
  Learning::BoardEnded(false, 30);
  auto days = Learning::PlayDays(Profiles::kFirstId, Learning::Now());
  ASSERT_EQ(days.size(), static_cast<size_t>(Learning::kReportDays));
  // Days run oldest first with today last. Only the board ended with true is counted, but the time
  // of both adds up: 90 + 30 = 120.
  EXPECT_EQ(days.back().boards, 1);
  EXPECT_EQ(days.back().seconds, 120);
  EXPECT_EQ(days.front().boards, 0);

  std::string csv = Learning::CsvText(Profiles::kFirstId);
  std::string at = engine::Clock::FormatLocal(*engine::Clock::pinned());
  // The whole text is compared, so column order, row order, three decimals and the final line
  // break are all fixed. The second row keeps the wrong answer 5 as given.
  EXPECT_EQ(csv,
            "picture,a,operation,b,answer,right,turned,seconds,at\n"
            "fox,12,/,3,4,yes,yes,2.250," +
                at +
                "\n"
                "fox,12,/,3,5,no,no,1.000," +
                at + "\n");
}

}  // namespace
}  // namespace QV
