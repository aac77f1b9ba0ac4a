#include "game/state/DailyBonus.h"

#include "game/state/Progress.h"
#include "game/state/SavedValues.h"

namespace QV {

using engine::Prefs;

int32_t DailyBonus::GetNextPuzzleNumber() {
  int32_t next = Prefs::GetInt(saved::keys::kNextDailyBonus, 1);
  return next > kTotalPuzzles ? kNoneLeft : next;
}

bool DailyBonus::IsAnyPuzzleAvailable() {
  return GetNextPuzzleNumber() != kNoneLeft;
}

void DailyBonus::AdvanceAfterWin(int32_t wonPuzzle) {
  // -1 would mean no daily-bonus puzzle is on the board; there is nothing to mark then.
  if (wonPuzzle >= 1 && wonPuzzle <= kTotalPuzzles) Progress::UnlockPuzzle(wonPuzzle, true);
  int32_t next = 1;
  while (next <= kTotalPuzzles && Progress::IsPuzzleUnlocked(next, true)) ++next;
  Prefs::SetInt(saved::keys::kNextDailyBonus, next);
}

}  // namespace QV
