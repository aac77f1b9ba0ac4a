/*
 * Keeps a single time stamp in the preferences, written as local-time text and parsed back on
 * reading.
 */
#include "game/state/DailyBonusClaim.h"

#include "engine/storage/Prefs.h"

void DailyBonusClaim::SetLastClaimTime() {
  engine::Prefs::SetString(dailyBonusLastClaimedKey,
                           engine::Clock::FormatLocal(engine::Clock::Now()));
}

std::optional<engine::Clock::TimePoint> DailyBonusClaim::GetLastClaimTime() {
  // A missing key returns here, so the parser never sees the empty fallback.
  if (!engine::Prefs::HasKey(dailyBonusLastClaimedKey)) return std::nullopt;
  return engine::Clock::ParseLocal(engine::Prefs::GetString(dailyBonusLastClaimedKey, ""));
}
