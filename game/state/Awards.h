#pragma once
#include <cstdint>
#include <optional>

#include "game/state/GameTypes.h"

namespace QV {

// The award waiting to be shown for the last won puzzle.
struct Awards {
  Awards() = delete;

  static void SetLastPuzzleAward(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                 PuzzleAward::PuzzleType puzzleType);
  static void ClearLastPuzzleAward();
  // Nothing when no award is pending or the stored string is unreadable.
  static std::optional<PuzzleAward> GetPuzzleAward();
};

}  // namespace QV
