#pragma once
#include <cairo.h>

#include <cstdint>

namespace artgen {

constexpr int kPictureSize = 560;
constexpr int kNormalPuzzles = 102;
constexpr int kDailyPuzzles = 100;
constexpr int kSceneCount = 18;

struct PuzzleId {
  bool daily = false;
  int number = 1;  // 1-based
};

// The seed every random choice of a puzzle starts from (picture and jigsaw cut).
uint64_t PuzzleSeed(const PuzzleId& id);
// Which scene painter draws the puzzle; consecutive puzzles never share one.
int SceneOf(const PuzzleId& id);

// Paints the finished picture (kPictureSize square) onto `cr`.
void PaintPicture(cairo_t* cr, const PuzzleId& id);

}  // namespace artgen
