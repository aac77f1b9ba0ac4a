#pragma once
#include <cstdint>

namespace QV {

// The order in which daily-bonus puzzles are offered.
struct DailyBonus {
  DailyBonus() = delete;

  static constexpr int32_t kTotalPuzzles = 100;
  static constexpr int32_t kNoneLeft = -1;

  // The next daily-bonus puzzle to offer, or -1 when all are won.
  static int32_t GetNextPuzzleNumber();
  static bool IsAnyPuzzleAvailable();
  // Marks `wonPuzzle` as won and moves the sequence to the lowest puzzle not yet won.
  static void AdvanceAfterWin(int32_t wonPuzzle);
};

}  // namespace QV
