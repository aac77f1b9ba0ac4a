#pragma once
#include <cstdint>
#include <vector>

#include "game/gameplay/ProblemSet.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/state/GameTypes.h"

// The sixteen sums of a board for one child: drawn from the fact set a grown-up chose for the
// operation instead of the level's ranges, and, with practice on, up to four of them facts the
// child missed that are due again. Answers stay pairwise different.
std::vector<ProblemSet> LearningBoardProblems(const ProblemsInfo& info, QV::GameMode mode,
                                              QV::DifficultyLevel difficulty, int32_t profileId,
                                              int64_t now);
