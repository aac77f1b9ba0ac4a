#pragma once
#include <cstdint>

namespace QV {

// When to ask for a rating, and whether the child's grown-up already rated.
struct Rating {
  Rating() = delete;

  static constexpr int32_t kFirstPromptAt = 5;
  static constexpr int32_t kPromptEvery = 10;

  static bool HasRated();
  static void SaveRatedApp();
  // Completed-puzzle count at which the rating prompt is next due: 5, 15, 25, ...
  static int32_t GetCompletedPuzzlesToShowRate();
  static void UpdatePuzzleNumberToShowRate();
};

}  // namespace QV
