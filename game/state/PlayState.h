#pragma once
#include <cstdint>

#include "game/state/GameTypes.h"

namespace QV {

// What the child is about to play: carried from scene to scene, never saved.
struct PlayState {
  PlayState() = delete;

  static inline GameMode mode = GameMode::kAddition;
  static inline int32_t puzzleNumber = 0;  // 0: nothing chosen yet
  static inline DifficultyLevel difficulty = DifficultyLevel::kEasy;
  static inline int32_t dailyBonusPuzzleNumber = -1;  // -1: the board plays puzzleNumber

  // Chooses the next board in one go, so no scene sees a half-set choice.
  static void Choose(int32_t puzzle, GameMode m, DifficultyLevel d, int32_t dailyBonusPuzzle) {
    puzzleNumber = puzzle;
    mode = m;
    difficulty = d;
    dailyBonusPuzzleNumber = dailyBonusPuzzle;
  }
};

}  // namespace QV
