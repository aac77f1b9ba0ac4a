#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>

namespace engine {

bool Clock::Shift(double seconds) {
  // Compared as doubles first, so a huge value is refused before it is ever converted.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 2.0 * kMaxOffsetSeconds) return false;
  int64_t moved = offsetSeconds() + static_cast<int64_t>(std::llround(seconds));
  if (moved < -kMaxOffsetSeconds || moved > kMaxOffsetSeconds) return false;
  offsetSeconds() = moved;
  return true;
}

std::string Clock::FormatLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

std::optional<Clock::TimePoint> Clock::ParseLocal(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon,
                  &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  // Years the clock can count in nanoseconds, with room for the driver's century of offset.
  if (local.tm_year < kFirstYear || local.tm_year > kLastYear || local.tm_mon < 1 ||
      local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60)
    return std::nullopt;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;
  std::time_t tt = std::mktime(&local);
  if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(tt);
}

}  // namespace engine
