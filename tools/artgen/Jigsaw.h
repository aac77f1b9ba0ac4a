#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kGrid = 4;
constexpr int kCell = 140;
constexpr int kMargin = 36;
constexpr int kSprite = kCell + 2 * kMargin;  // 212
constexpr int kPieces = kGrid * kGrid;

struct Point {
  double x = 0, y = 0;
};

// One inner edge: which side the knob sticks out to, and a little jitter so no two cuts match.
struct EdgeShape {
  int sign = 1;      // +1: knob towards +y (horizontal edge) or +x (vertical edge)
  double shift = 0;  // knob centre offset along the edge, in edge lengths
  double size = 1;   // knob scale
  double lean = 0;   // sideways tilt of the knob head, in edge lengths
};

struct JigsawCut {
  EdgeShape horizontal[kGrid - 1][kGrid];  // below row r (0..2), column c
  EdgeShape vertical[kGrid][kGrid - 1];    // row r, right of column c (0..2)
};

JigsawCut MakeCut(uint64_t seed);

// The piece's outline, clockwise from its top-left corner, in picture pixels.
std::vector<Point> PieceOutline(const JigsawCut& cut, int row, int col);

// A kSprite x kSprite piece cut from the finished picture; the cell's centre is the sprite's
// centre. The caller owns the returned surface.
cairo_surface_t* RenderPiece(cairo_surface_t* picture, const JigsawCut& cut, int row, int col);

}  // namespace artgen
