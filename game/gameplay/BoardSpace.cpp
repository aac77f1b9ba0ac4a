/*
 * Works out where loose pieces may lie by treating a piece's sprite, cell, knobs and label as
 * plain rectangles round its centre. ScatterSpots lays out columns and rows for a given screen,
 * while NearestFreeSpot looks for the closest point that passes both FitsBeside and
 * ClearOfEachOther. Nothing is kept between calls: the answers depend on the Area and positions
 * passed in.
 */
#include "game/gameplay/BoardSpace.h"

#include <algorithm>
#include <cmath>

using engine::Rect;
using engine::Vector2;

namespace boardspace {

namespace {

// Spacing that keeps two neighbours' labels clear of each other's cell and knobs.
constexpr float kColumnGap = kPieceReach + kLabelHalf.x;
// The gaps come to 1.295 + 0.45 = 1.745 across and 1.295 + 0.3 = 1.595 down, where a knob tip just
// reaches the edge of the next label.
constexpr float kRowGap = kPieceReach + kLabelHalf.y;
constexpr float kSearchStep = 0.125f;
constexpr float kGap = 0.02f;  // keeps a piece from touching what it must stay clear of

Rect Around(Vector2 c, float halfW, float halfH) {
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

bool Inside(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

bool FitsBeside(const Area& area, Vector2 p) {
  // The whole sprite square counts, 1.325 each way, a little more than the 1.295 a knob reaches.
  Rect picture = Around(p, kSpriteHalf, kSpriteHalf);
  if (!Inside(area.screen, picture)) return false;
  if (picture.Overlaps(area.board)) return false;
  return std::none_of(area.keepOut.begin(), area.keepOut.end(),
                      [&](const Rect& r) { return picture.Overlaps(r); });
}

bool CoversLabel(Vector2 cover, Vector2 label) {
  Rect l = Around(label, kLabelHalf.x, kLabelHalf.y);
  if (Around(cover, kCellHalf, kCellHalf).Overlaps(l)) return true;
  // The knobs: one bump in the middle of each edge.
  return Around(cover, kPieceReach, kKnobHalfWidth).Overlaps(l) ||
         Around(cover, kKnobHalfWidth, kPieceReach).Overlaps(l);
}

bool ClearOfEachOther(Vector2 a, Vector2 b) {
  return !CoversLabel(a, b) && !CoversLabel(b, a);
}

std::vector<Vector2> ScatterSpots(const Area& area) {
  std::vector<Vector2> spots;
  float screenRight = area.screen.x + area.screen.w;
  // Both sides are worked out as distances from x = 0 and mirrored by side, so the middle of the
  // screen has to be at x = 0.
  for (int side : {-1, 1}) {
    // Distance from the screen's middle to the nearest and the farthest column.
    float boardEdge = side < 0 ? -area.board.x : area.board.x + area.board.w;
    float screenEdge = side < 0 ? -area.screen.x : screenRight;
    float inner = boardEdge + kSpriteHalf + kGap, outer = screenEdge - kSpriteHalf - kGap;
    if (outer < inner) continue;
    // A strip 4 units wide gives 1 + floor(4 / 1.745) = 3 columns, spread out to 2 units apart, so
    // the spacing does not drop below kColumnGap.
    int columns = 1 + static_cast<int>(std::floor((outer - inner) / kColumnGap));
    for (int c = 0; c < columns; ++c) {
      float t = columns == 1 ? 0.0f : static_cast<float>(c) / (columns - 1);
      float x = side * (inner + (outer - inner) * t);
      float top = area.screen.y + area.screen.h - kSpriteHalf - kGap;
      float bottom = area.screen.y + kSpriteHalf + kGap;
      for (const Rect& r : area.keepOut) {
        if (x + kSpriteHalf <= r.x || x - kSpriteHalf >= r.x + r.w) continue;
        // A keep-out in this column: rows stay below a top one and above a bottom one.
        if (r.y + r.h * 0.5f > area.screen.y + area.screen.h * 0.5f)
          top = std::min(top, r.y - kSpriteHalf - kGap);
        else
          bottom = std::max(bottom, r.y + r.h + kSpriteHalf + kGap);
      }
      // Keep-outs can leave a column no height at all, and then it gets no spots.
      if (top < bottom) continue;
      int rows = 1 + static_cast<int>(std::floor((top - bottom) / kRowGap));
      for (int k = 0; k < rows; ++k) {
        // A lone row goes to the top, which also avoids dividing by rows - 1 when that is zero.
        float y = rows == 1 ? top : top - (top - bottom) * static_cast<float>(k) / (rows - 1);
        spots.push_back({x, y});
      }
    }
  }
  return spots;
}

std::optional<Vector2> NearestFreeSpot(const Area& area, Vector2 wanted,
                                       const std::vector<Vector2>& others,
                                       const std::vector<Vector2>& candidates) {
  auto free = [&](Vector2 p) {
    return FitsBeside(area, p) && std::all_of(others.begin(), others.end(),
                                              [&](Vector2 o) { return ClearOfEachOther(p, o); });
  };
  if (free(wanted)) return wanted;
  // Grid points over the whole screen, nearest first (about ten thousand: well under a
  // millisecond).
  std::vector<std::pair<float, Vector2>> grid;
  int across = static_cast<int>(area.screen.w / kSearchStep);
  int down = static_cast<int>(area.screen.h / kSearchStep);
  // The grid is shifted so that wanted lies on it, starting at or just past the left edge:
  // wanted.x 1.05 with the edge at -5 takes 49 steps and starts at -5.075. Points too far out are
  // turned down by free.
  float x0 = wanted.x - std::ceil((wanted.x - area.screen.x) / kSearchStep) * kSearchStep;
  float y0 = wanted.y - std::ceil((wanted.y - area.screen.y) / kSearchStep) * kSearchStep;
  for (int i = 0; i <= across + 1; ++i)
    for (int j = 0; j <= down + 1; ++j) {
      Vector2 p{x0 + i * kSearchStep, y0 + j * kSearchStep};
      grid.push_back({(p - wanted).Length(), p});
    }
  for (Vector2 p : candidates) grid.push_back({(p - wanted).Length(), p});
  // Equal distances keep their order of insertion, so a grid point comes before a candidate that
  // is just as near.
  std::stable_sort(grid.begin(), grid.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, p] : grid)
    if (free(p)) return p;
  return std::nullopt;
}

}  // namespace boardspace
