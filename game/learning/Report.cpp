/*
 * Turns one child's answers for one operation into the report's grid, its ranking and its day
 * list. Summarize condenses the raw answers into one entry per fact, and those same entries feed
 * both the grid and the ranking, so a fact that has no cell can still appear among the most
 * missed.
 */
#include "game/learning/Report.h"

#include <algorithm>

namespace QV::learning {

Report BuildReport(int32_t profileId, GameMode mode, int64_t now) {
  Report r;
  bool small = mode == GameMode::kAddition || mode == GameMode::kSubtraction;
  for (int32_t v = small ? 0 : 1; v <= (small ? 20 : 10); ++v) {
    r.rows.push_back(v);
    r.columns.push_back(v);
  }
  r.cells.assign(r.rows.size() * r.columns.size(), FactStatus::kNotMet);
  auto facts = Summarize(Learning::Answers(profileId), mode);
  const int32_t first = r.rows.front(), last = r.rows.back();
  for (const auto& [key, f] : facts) {
    r.answers += f.tries;
    // Division is placed by what is divided by and what comes out, like the times tables.
    int32_t row = f.sum.a, column = f.sum.b;
    if (mode == GameMode::kDivision) {
      row = f.sum.b;
      column = f.sum.result;
      if (f.sum.b == 0 || f.sum.a != f.sum.b * f.sum.result) continue;
    }
    // Facts beyond the grid get no cell, though their tries are already counted above. In
    // multiplication 3 x 4 lands in cell (3 - 1) * 10 + (4 - 1) = 23.
    if (row < first || row > last || column < first || column > last) continue;
    r.cells[static_cast<size_t>(row - first) * r.columns.size() + (column - first)] = f.status;
  }
  for (const auto& [key, f] : facts)
    if (f.misses > 0) r.mostMissed.push_back(f);
  std::stable_sort(r.mostMissed.begin(), r.mostMissed.end(), [](const auto& x, const auto& y) {
    if (x.misses != y.misses) return x.misses > y.misses;
    return x.lastMiss > y.lastMiss;
  });
  if (r.mostMissed.size() > kMostMissed) r.mostMissed.resize(kMostMissed);
  r.days = Learning::PlayDays(profileId, now);
  return r;
}

}  // namespace QV::learning
