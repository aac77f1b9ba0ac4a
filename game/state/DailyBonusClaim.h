#pragma once
#include <optional>

#include "engine/core/Clock.h"

// When the last new daily-bonus puzzle was finished ("Daily_Bonus_Claimed", local time text).
struct DailyBonusClaim {
  static constexpr const char* dailyBonusLastClaimedKey = "Daily_Bonus_Claimed";
  static void SetLastClaimTime();
  // Nothing when absent or unreadable (treated as never claimed).
  static std::optional<engine::Clock::TimePoint> GetLastClaimTime();
};
