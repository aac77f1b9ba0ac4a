/*
 * Builds a board's sums from a chosen fact set or the level's own problems, mixed with missed
 * facts due for practice. With neither a fact set nor practice sums, GetProblems decides alone.
 * Otherwise the practice sums are sure of their places, the draw fills the rest, and a last
 * shuffle mixes them.
 */
#include "game/gameplay/LearningBoard.h"

#include <algorithm>

#include "game/audio/NativeExtensions.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"

std::vector<ProblemSet> LearningBoardProblems(const ProblemsInfo& info, QV::GameMode mode,
                                              QV::DifficultyLevel difficulty, int32_t profileId,
                                              int64_t now) {
  using QV::Learning;
  QV::learning::FactSet set = QV::learning::LoadFactSet(profileId, mode);
  std::vector<QV::learning::Sum> practice;
  if (Learning::PracticeMissed(profileId))
    practice = Learning::DueForPractice(profileId, mode, now);
  if (set.Empty() && practice.empty()) return info.GetProblems(mode, difficulty);

  std::vector<ProblemSet> pool;
  if (!set.Empty()) {
    for (const auto& s : QV::learning::FactSetPool(mode, set))
      pool.emplace_back(s.a, s.b, s.result);
  } else {
    // The level's own pool, drawn as GetProblems draws it.
    pool = info.GetProblems(mode, difficulty);
  }
  // The practised sums take their answers out of the draw, so all sixteen stay different.
  std::erase_if(pool, [&](const ProblemSet& p) {
    // Compares answers, not sums: a practice sum with result 12 removes every pool sum that makes
    // 12.
    return std::any_of(practice.begin(), practice.end(),
                       [&](const auto& s) { return s.result == p.Result; });
  });
  NativeExtensions::Shuffle(pool);
  std::vector<ProblemSet> board = ProblemsInfo::Draw(std::move(pool));
  // With 16 places and 3 practice sums, 13 drawn sums stay. Practice must not outnumber the
  // places, as the unsigned subtraction would wrap.
  size_t room = ProblemsInfo::kProblemsPerBoard - practice.size();
  if (board.size() > room) board.resize(room);
  for (const auto& s : practice) board.emplace_back(s.a, s.b, s.result);
  NativeExtensions::Shuffle(board);
  return board;
}
