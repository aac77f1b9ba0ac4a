/*
 * Checks that the generated arithmetic problems are correct, stay within the limits of their
 * difficulty and have distinct results. The pool functions list the candidates for one range, and
 * GetProblems draws a board's problems for a mode and difficulty from the stored ranges. Drawing
 * is random, so tests either fix the seed or check only what holds for any draw. The shipped
 * ranges are tried over many seeds, and small handmade ranges cover the limits.
 */
#include "game/gameplay/ProblemsInfo.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/scenedata/GamePlayScene.h"

using QV::DifficultyLevel;
using QV::GameMode;

namespace {

// Works out the result independently of the generator. For division the zero test comes first,
// since taking a remainder by zero is undefined. A division that leaves a remainder, such as 7 /
// 2, gives -9999, which matches no result because those must be 0 or more.
int Apply(GameMode mode, const ProblemSet& p) {
  switch (mode) {
    case GameMode::kAddition:
      return p.Element1 + p.Element2;
    case GameMode::kSubtraction:
      return p.Element1 - p.Element2;
    case GameMode::kMultiplication:
      return p.Element1 * p.Element2;
    case GameMode::kDivision:
      return p.Element2 != 0 && p.Element1 % p.Element2 == 0 ? p.Element1 / p.Element2 : -9999;
  }
  return -9999;
}

class ShippedRangesTest : public ::testing::TestWithParam<std::tuple<GameMode, DifficultyLevel>> {};

// Every shipped record gives boards of sixteen correct problems with sixteen different results.
TEST_P(ShippedRangesTest, SixteenCorrectProblemsWithDistinctResults) {
  auto [mode, difficulty] = GetParam();
  ProblemsInfo info;
  scenedata::SetProblemRanges(info);
  // Seeding before each draw makes a failure repeatable from the seed in its message.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    auto problems = info.GetProblems(mode, difficulty);
    ASSERT_EQ(problems.size(), 16u) << "seed " << seed;
    std::set<int> results;
    for (auto& p : problems) {
      EXPECT_EQ(Apply(mode, p), p.Result);
      EXPECT_GE(p.Result, 0);
      if (mode == GameMode::kMultiplication) {
        EXPECT_LT(p.Result, 100);
      }
      if (mode == GameMode::kDivision) {
        // Small divisors where it is easy, a step up per level.
        int limit = difficulty == DifficultyLevel::kEasy     ? 3
                    : difficulty == DifficultyLevel::kMedium ? 5
                                                             : 9;
        EXPECT_LE(p.Element2, limit) << p.Element1 << " / " << p.Element2;
        // Dividing by 1 or by itself is for the first level only.
        if (difficulty != DifficultyLevel::kEasy) {
          EXPECT_NE(p.Element2, 1) << p.Element1 << " / " << p.Element2;
          EXPECT_NE(p.Element1, p.Element2) << p.Element1 << " / " << p.Element2;
        }
      }
      results.insert(p.Result);
    }
    EXPECT_EQ(results.size(), 16u);
    // Sixteen different answers without 1 can go no lower than 2..17.
    if (mode == GameMode::kDivision && difficulty == DifficultyLevel::kHard) {
      // Sixteen distinct whole numbers from 2 to 17 leave no gap, so these two checks together
      // with the size fix the complete set.
      EXPECT_EQ(*results.begin(), 2);
      EXPECT_EQ(*results.rbegin(), 17);
    }
  }
}

// Four modes times three difficulties give twelve runs of the test.
INSTANTIATE_TEST_SUITE_P(
    AllBoards, ShippedRangesTest,
    ::testing::Combine(::testing::Values(GameMode::kAddition, GameMode::kSubtraction,
                                         GameMode::kMultiplication, GameMode::kDivision),
                       ::testing::Values(DifficultyLevel::kEasy, DifficultyLevel::kMedium,
                                         DifficultyLevel::kHard)));

// Both numbers run from 1 to 9, giving 81 ordered pairs. The second number changes fastest, so (1,
// 2) is at index 1 and (2, 1) follows a full row of nine, at index 9.
TEST(ProblemsInfoTest, AdditionPoolEnumeratesBothOrders) {
  auto pool = ProblemsInfo::AdditionPool({1, 9});
  EXPECT_EQ(pool.size(), 81u);
  EXPECT_EQ(ProblemsInfo::DistinctResults(pool), 17);  // 2..18
  EXPECT_EQ(pool[1], ProblemSet(1, 2, 3));
  EXPECT_EQ(pool[9], ProblemSet(2, 1, 3));
}

// The second factor could go to 12, but 9 x 12 = 108 is left out, so the pool ends with 9 x 11 =
// 99.
TEST(ProblemsInfoTest, MultiplicationStopsBelowOneHundred) {
  auto pool = ProblemsInfo::MultiplicationPool({{9}, 1, 12, 0, false});
  EXPECT_EQ(pool.size(), 11u);
  EXPECT_EQ(pool.back(), ProblemSet(9, 11, 99));
}

TEST(ProblemsInfoTest, DivisionEvenOnlyMultiplesAndEitherDivisor) {
  // Which factor becomes the divisor is drawn at random: 12 may appear as 12 / 3 = 4 or as 12 / 4
  // = 3.
  engine::Random::Seed(7);
  auto pool = ProblemsInfo::DivisionPool({{3}, 1, 1, 10, true});
  std::vector<int> multiples;
  for (auto& p : pool) {
    // Dividing the product by 3 gives the other factor, whichever of the two was drawn as divisor.
    // In the expected list 7 and 9 are missing, while 1, 3 and 5 stay.
    multiples.push_back(p.Element1 / 3);
    EXPECT_TRUE(p.Element2 == 3 || p.Element2 == p.Element1 / 3);
    EXPECT_EQ(p.Element1 / p.Element2, p.Result);
  }
  EXPECT_EQ(multiples, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 10}));
  // An upper limit of 0 lies below the first factor, so the range is empty.
  EXPECT_TRUE(ProblemsInfo::DivisionPool({{3}, 1, 1, 0, false}).empty());
}

// A drawn divisor above the cap flips to the other factor; with both above it, no candidate.
TEST(ProblemsInfoTest, DivisionDivisorCapFlipsOrSkips) {
  engine::Random::Seed(3);
  auto pool = ProblemsInfo::DivisionPool({{2, 7}, 1, 1, 10, false, 3});
  // With a cap of 3, 14 drawn as 14 / 7 flips to 14 / 2 = 7, while 28 = 7 x 4 has no factor small
  // enough and is skipped. That leaves 10 + 3 candidates.
  ASSERT_EQ(pool.size(), 13u);  // 2 x 1..10, and 7 x 1..3 only
  for (auto& p : pool) {
    EXPECT_LE(p.Element2, 3) << p.Element1 << " / " << p.Element2;
    EXPECT_EQ(p.Element1 / p.Element2, p.Result);
  }
}

TEST(ProblemsInfoTest, UnknownModeGivesNothing) {
  ProblemsInfo info;
  scenedata::SetProblemRanges(info);
  // 7 is none of the four modes. The ranges are filled in, so the empty result is due to the mode
  // alone.
  EXPECT_TRUE(info.GetProblems(static_cast<GameMode>(7), DifficultyLevel::kEasy).empty());
}

// A pool short of sixteen results ends with what it has and says so, instead of looping forever.
TEST(ProblemsInfoTest, ShortPoolEndsWithLogLine) {
  ProblemsInfo info;
  info.easyAdditionData = {1, 3};  // results 2..6 only
  // The shortage is expected here, so its line is kept off the error output until the check is
  // done.
  engine::SetLogToStderr(false);
  engine::TakeLogLines();
  auto problems = info.GetProblems(GameMode::kAddition, DifficultyLevel::kEasy);
  EXPECT_EQ(problems.size(), 5u);
  auto lines = engine::TakeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("only 5"), std::string::npos);
  engine::SetLogToStderr(true);

  info.easyMultiplicationDivisionData = {{2}, 1, 1, 3, false};  // at most 1..3 and 2
  // The products 2, 4 and 6 can give only the results 1, 2 and 3. Draws such as 2 / 1 and 4 / 2
  // share the result 2, so there may be fewer than three.
  EXPECT_LE(info.GetProblems(GameMode::kDivision, DifficultyLevel::kEasy).size(), 3u);
}

}  // namespace
