#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace engine {
namespace {

// Offsets a tester can give move the clock; anything past a century, or not a number, is refused
// and leaves the clock where it was (the old clock overflowed and landed in another century).
TEST(ClockTest, ShiftStaysWithinACentury) {
  World world;
  Clock::pinned() = Clock::ParseLocal("2026-12-24 08:00:00");
  ASSERT_TRUE(Clock::pinned());
  EXPECT_TRUE(Clock::Shift(86400));
  EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-25 08:00:00");
  EXPECT_TRUE(Clock::Shift(-2 * 86400));
  EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23 08:00:00");
  for (double bad : {8e9, -8e9, 1e308, -1e308, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(),
                     static_cast<double>(Clock::kMaxOffsetSeconds) + 86400 * 2}) {
    EXPECT_FALSE(Clock::Shift(bad)) << bad;
    EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23 08:00:00") << bad;
  }
  // Steps that each stay in range but add up past it are refused at the edge.
  Clock::offsetSeconds() = 0;
  int accepted = 0;
  while (Clock::Shift(10.0 * 365 * 86400) && accepted < 100) ++accepted;
  EXPECT_EQ(accepted, 10);
}

TEST(ClockTest, SavedTimeTextOutsideTheCountableYearsIsRefused) {
  EXPECT_TRUE(Clock::ParseLocal("2150-12-31 23:59:59"));
  EXPECT_TRUE(Clock::ParseLocal("1800-01-01 00:00:00"));
  for (const char* bad : {"9999-12-31 23:59:59", "0000-01-01 00:00:00", "1734-05-01 10:00:00",
                          "2026-13-01 00:00:00", "2026-12-24 08:00:00 extra", "2026-12-24"})
    EXPECT_FALSE(Clock::ParseLocal(bad)) << bad;
}

}  // namespace
}  // namespace engine
