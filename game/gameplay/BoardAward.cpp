/*
 * Reads out the fact of a slot that matches a placed result, and stores a finished round's award
 * along with its analytics event.
 */
#include "game/gameplay/BoardAward.h"

#include "game/audio/ReadAloud.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/services/AnalyticsManager.h"
#include "game/state/DailyBonusClaim.h"
#include "game/state/Utils.h"

using QV::Utils;

void BoardAward::SayPlacedFact(const std::vector<engine::Ref<EmptyPiece>>& slots, int result) {
  for (EmptyPiece* slot : engine::Alive(slots)) {
    // If two slots share a result, only the first live one in the list is cleared and read.
    if (slot->Result != result) continue;
    slot->HideText();
    ReadAloud::SayFact(slot->element1, slot->mode, slot->element2, result);
    return;
  }
}

void BoardAward::Record(const QV::Round& round) {
  bool isDaily = round.IsDaily();
  int number = isDaily ? round.daily : round.puzzle;
  auto type =
      isDaily ? QV::PuzzleAward::PuzzleType::kDailyBonus : QV::PuzzleAward::PuzzleType::kNormal;
  // The claim time is set only while the daily puzzle is still locked, so replaying an unlocked
  // one leaves it alone.
  if (isDaily && !Utils::IsPuzzleUnlocked(number, true)) DailyBonusClaim::SetLastClaimTime();
  Utils::SetLastPuzzleAward(number, round.mode, round.difficulty, type);
  if (isDaily) Utils::SetNextDailyBonusPuzzleNumber(number);
  AnalyticsManager::LogPuzzleCompleteEvent(number, round.mode, round.difficulty, isDaily);
}
