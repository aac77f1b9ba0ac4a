/*
 * Builds a board's problems by listing candidates for a mode and difficulty, then drawing from
 * them at random while keeping all results different. GetProblems chooses the data, has one of the
 * pool functions list the candidates, shuffles them and passes them to Draw. The division pool
 * also depends on chance, so it alone is rebuilt when it offers too few results. DistinctResults
 * caps the draw, since a board cannot hold more problems than there are different results.
 */
#include "game/gameplay/ProblemsInfo.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/NativeExtensions.h"

using QV::DifficultyLevel;
using QV::GameMode;

std::vector<ProblemSet> ProblemsInfo::AdditionPool(const AdditionProblemsData& d) {
  std::vector<ProblemSet> pool;
  // A reversed range gives 0 here instead of a negative number that would turn into a huge size_t.
  // The range 1 to 9 gives 81 problems.
  int span = std::max(0, d.endingNumber - d.startingNumber + 1);
  pool.reserve(static_cast<size_t>(span) * static_cast<size_t>(span));
  for (int a = d.startingNumber; a <= d.endingNumber; ++a)
    for (int b = d.startingNumber; b <= d.endingNumber; ++b) pool.emplace_back(a, b, a + b);
  return pool;
}

// Negative results are not filtered out, so the data must keep the smallest minuend at or above
// the largest subtrahend to avoid them. Minuends 5 to 18 with subtrahends 0 to 5 give results from
// 0 to 18.
std::vector<ProblemSet> ProblemsInfo::SubtractionPool(const SubtractionProblemsData& d) {
  std::vector<ProblemSet> pool;
  pool.reserve(
      static_cast<size_t>(std::max(0, d.fromSubtractMaxValue - d.fromSubtractMinValue + 1)) *
      static_cast<size_t>(std::max(0, d.toSubtractMaxValue - d.toSubtractMinValue + 1)));
  for (int m = d.fromSubtractMinValue; m <= d.fromSubtractMaxValue; ++m)
    for (int s = d.toSubtractMinValue; s <= d.toSubtractMaxValue; ++s)
      pool.emplace_back(m, s, m - s);
  return pool;
}

std::vector<ProblemSet> ProblemsInfo::MultiplicationPool(
    const MultiplicationAndDivisionProblemsData& d) {
  std::vector<ProblemSet> pool;
  // The limit itself is excluded: 9 × 10 = 90 stays, 10 × 10 = 100 is left out.
  for (int t : d.tableNumbers)
    for (int k = d.startingMultiplicationMultiple; k <= d.endingMultiplicationMultiple; ++k)
      if (t * k < kProductLimit) pool.emplace_back(t, k, t * k);
  return pool;
}

std::vector<ProblemSet> ProblemsInfo::DivisionPool(const MultiplicationAndDivisionProblemsData& d) {
  std::vector<ProblemSet> pool;
  for (int t : d.tableNumbers) {
    for (int k = 1; k <= d.maxDivisionMultiple; ++k) {
      // Only odd multiples from 7 up are dropped: of 1 to 10, the values 1 to 6, 8 and 10 remain.
      if (d.divisiorOnlyEvenNumbers && k >= 6 && k % 2 == 1) continue;
      if (t * k >= kProductLimit) continue;
      // With a factor of 1 either way of dividing is trivial: t ÷ 1, t ÷ t, k ÷ k or k ÷ 1.
      if (!d.trivialDivisions && (k == 1 || t == 1)) continue;
      // Divide by the multiple or by the table number, with equal chance.
      bool byMultiple = engine::Random::Range(0, 10) < 5;
      // With a largest divisor of 3, factors 3 and 4 become 12 ÷ 3 whichever way the draw fell,
      // while 4 and 6 are left out because neither fits.
      if (d.maxDivisor > 0) {
        auto fits = [&](int divisor) { return divisor <= d.maxDivisor; };
        if (!fits(t) && !fits(k)) continue;
        if (!fits(byMultiple ? k : t)) byMultiple = !byMultiple;
      }
      // The factor not divided by becomes the result, so 3 and 4 give either 12 ÷ 4 = 3 or 12 ÷ 3
      // = 4. The number of different results therefore varies from one pool to the next.
      if (byMultiple)
        pool.emplace_back(t * k, k, t);
      else
        pool.emplace_back(t * k, t, k);
    }
  }
  return pool;
}

int ProblemsInfo::DistinctResults(const std::vector<ProblemSet>& pool) {
  std::unordered_set<int> results;
  for (auto& p : pool) results.insert(p.Result);
  return static_cast<int>(results.size());
}

std::vector<ProblemSet> ProblemsInfo::Draw(std::vector<ProblemSet> pool) {
  // The rejection draw below only ends when enough different results exist; never ask for more.
  int target = std::min(kProblemsPerBoard, DistinctResults(pool));
  std::vector<ProblemSet> selection;
  selection.reserve(target);
  while (static_cast<int>(selection.size()) < target) {
    int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    const ProblemSet& candidate = pool[index];
    // A shared result is enough to refuse a candidate: once 3 + 5 is in, 2 + 6 is out.
    bool taken = std::any_of(selection.begin(), selection.end(), [&](const ProblemSet& s) {
      return s == candidate || s.Result == candidate.Result;
    });
    if (taken) continue;
    selection.push_back(candidate);
    // `candidate` refers into the pool, so it must be copied into the selection before this erase
    // shifts the elements.
    pool.erase(pool.begin() + index);
  }
  return selection;
}

std::vector<ProblemSet> ProblemsInfo::GetProblems(GameMode mode, DifficultyLevel difficulty) const {
  // Returns a reference to the chosen data, not a copy; any difficulty other than hard or medium
  // gets the easy data.
  auto pick = [&](const auto& easy, const auto& medium, const auto& hard) -> const auto& {
    if (difficulty == DifficultyLevel::kHard) return hard;
    if (difficulty == DifficultyLevel::kMedium) return medium;
    return easy;
  };
  const auto& mulDiv = pick(easyMultiplicationDivisionData, mediumMultiplicationDivisionData,
                            hardMultiplicationDivisionData);
  std::vector<ProblemSet> pool;
  switch (mode) {
    case GameMode::kAddition:
      pool = AdditionPool(pick(easyAdditionData, mediumAdditionData, hardAdditionData));
      break;
    case GameMode::kSubtraction:
      pool = SubtractionPool(pick(easySubtractionData, mediumSubtractionData, hardSubtractionData));
      break;
    case GameMode::kMultiplication:
      pool = MultiplicationPool(mulDiv);
      break;
    case GameMode::kDivision:
      pool = DivisionPool(mulDiv);
      // The pool built above counts as the first, so at most 20 are made. The last one is used
      // even if it is still short.
      for (int attempt = 1;
           attempt < kMaxDivisionPoolAttempts && DistinctResults(pool) < kProblemsPerBoard;
           ++attempt)
        pool = DivisionPool(mulDiv);
      break;
    default:
      return {};
  }
  NativeExtensions::Shuffle(pool);
  // Counted before the pool is moved into Draw. A shortfall is only logged: with 12 different
  // results the caller gets 12 problems and must cope with fewer than sixteen.
  int distinct = DistinctResults(pool);
  if (distinct < kProblemsPerBoard)
    engine::Log("Problems: only " + std::to_string(distinct) +
                " different results available; the board gets that many");
  return Draw(std::move(pool));
}
