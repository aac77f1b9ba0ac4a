#pragma once
#include "engine/core/Math.h"

// Where things sit on the board screen, in world units (the fitted camera shows 16 x 9 units).
namespace board {
constexpr float kCellSize = 1.75f;  // one slot, 140 px of the 80 px-per-unit picture
constexpr int kGrid = 4;
constexpr engine::Vector3 kCenter{0, -0.35f, 0};
constexpr float kPictureSize = kCellSize * kGrid;

// Slot k (0-based) is row k / 4 from the top, column k % 4 from the left, relative to the centre.
constexpr engine::Vector3 SlotOffset(int k) {
  int row = k / kGrid, col = k % kGrid;
  return {(col - 1.5f) * kCellSize, (1.5f - row) * kCellSize, 0};
}

}  // namespace board
