#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace engine {

// The device's local calendar clock. The driver and tests shift it (or pin it) so time-of-day
// features can be tried without waiting; the shift and the pin belong to the world.
struct Clock {
  using TimePoint = std::chrono::system_clock::time_point;
  // Whole seconds, at most a century either way: far inside what the clock's nanosecond count
  // can hold, so moving it never overflows.
  static constexpr int64_t kMaxOffsetSeconds = int64_t{100} * 366 * 24 * 3600;
  struct Setting {
    int64_t offsetSeconds = 0;
    std::optional<TimePoint> pinned;  // tests: a fixed "now"
  };
  static Setting& setting() { return World::Current().Get<Setting>(); }
  static int64_t& offsetSeconds() { return setting().offsetSeconds; }
  static std::optional<TimePoint>& pinned() { return setting().pinned; }

  static TimePoint Now() {
    const Setting& s = setting();
    TimePoint base = s.pinned ? *s.pinned : std::chrono::system_clock::now();
    return base + std::chrono::seconds(s.offsetSeconds);
  }
  // Moves the clock by `seconds` (rounded to whole seconds); false, with the clock unchanged,
  // when that is not a number or would take the offset past a century.
  static bool Shift(double seconds);
  // Local date and time to the second, "YYYY-MM-DD HH:MM:SS".
  static std::string FormatLocal(TimePoint t);
  // The reverse; nothing for text of another shape or a year outside kFirstYear..kLastYear.
  static constexpr int kFirstYear = 1800, kLastYear = 2150;
  static std::optional<TimePoint> ParseLocal(const std::string& text);
};

}  // namespace engine
