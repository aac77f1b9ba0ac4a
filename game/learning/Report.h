#pragma once
#include <cstdint>
#include <vector>

#include "game/learning/Facts.h"
#include "game/learning/Learning.h"
#include "game/state/GameTypes.h"

namespace QV::learning {

// What the grown-ups' report shows for one child and operation.
struct Report {
  // The grid: for + and - both numbers 0..20; for x the tables 1..10 times 1..10; for / the
  // divisor 1..10 by the answer 1..10. Row-major, rows.size() x columns.size().
  std::vector<int32_t> rows, columns;
  std::vector<FactStatus> cells;
  std::vector<FactSummary> mostMissed;  // up to ten, most misses first
  std::vector<Learning::Day> days;      // the last fourteen, oldest first
  int answers = 0;                      // of this operation
};

constexpr size_t kMostMissed = 10;

Report BuildReport(int32_t profileId, GameMode mode, int64_t now);

}  // namespace QV::learning
