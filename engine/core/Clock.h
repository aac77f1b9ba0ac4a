#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// The device's local calendar clock. The driver and tests shift it (or pin it) so time-of-day
// features can be tried without waiting.
struct Clock {
  using TimePoint = std::chrono::system_clock::time_point;
  static inline double offsetSeconds = 0;
  static inline std::optional<TimePoint> pinned;  // tests: a fixed "now"

  static TimePoint Now() {
    TimePoint base = pinned ? *pinned : std::chrono::system_clock::now();
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(offsetSeconds));
  }
  // Local date and time to the second, "YYYY-MM-DD HH:MM:SS".
  static std::string FormatLocal(TimePoint t);
  static std::optional<TimePoint> ParseLocal(const std::string& text);
};

}  // namespace engine
