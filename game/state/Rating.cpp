/*
 * Stores whether the app was rated and the completed count at which the next prompt is due.
 */
#include "game/state/Rating.h"

#include "game/state/SavedValues.h"

namespace QV {

using engine::Prefs;
using namespace saved;

bool Rating::HasRated() {
  return Flag(keys::kHasUserRated);
}
void Rating::SaveRatedApp() {
  Prefs::SetInt(keys::kHasUserRated, kSetFlag);
}

int32_t Rating::GetCompletedPuzzlesToShowRate() {
  return Prefs::GetInt(keys::kRateThreshold, kFirstPromptAt);
}

void Rating::UpdatePuzzleNumberToShowRate() {
  // Counts on from the stored threshold, not from the puzzles completed: 5 becomes 15, then 25.
  Prefs::SetInt(keys::kRateThreshold,
                Clamp(static_cast<int64_t>(GetCompletedPuzzlesToShowRate()) + kPromptEvery));
}

}  // namespace QV
