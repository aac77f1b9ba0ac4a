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

// Evenly spread positions from `from` to `to` at least `gap` apart (one when only one fits).
std::vector<float> Spread(float from, float to, float gap) {
  if (to < from) return {};
  int n = 1 + static_cast<int>(std::floor((to - from) / gap));
  std::vector<float> at;
  for (int k = 0; k < n; ++k)
    at.push_back(n == 1 ? from : from + (to - from) * static_cast<float>(k) / (n - 1));
  return at;
}

}  // namespace

bool FitsBeside(const Area& area, Vector2 p) {
  float half = kSpriteHalf * area.pieceScale;
  Rect picture = Around(p, half, half);
  if (!Inside(area.screen, picture)) return false;
  if (picture.Overlaps(area.board)) return false;
  return std::none_of(area.keepOut.begin(), area.keepOut.end(),
                      [&](const Rect& r) { return picture.Overlaps(r); });
}

bool CoversLabel(Vector2 cover, Vector2 label, float scale) {
  Rect l = Around(label, kLabelHalf.x * scale, kLabelHalf.y * scale);
  if (Around(cover, kCellHalf * scale, kCellHalf * scale).Overlaps(l)) return true;
  // The knobs: one bump in the middle of each edge.
  return Around(cover, kPieceReach * scale, kKnobHalfWidth * scale).Overlaps(l) ||
         Around(cover, kKnobHalfWidth * scale, kPieceReach * scale).Overlaps(l);
}

bool ClearOfEachOther(Vector2 a, Vector2 b, float scale) {
  return !CoversLabel(a, b, scale) && !CoversLabel(b, a, scale);
}

std::vector<Vector2> ScatterSpots(const Area& area) {
  std::vector<Vector2> spots;
  const float k = area.pieceScale, half = kSpriteHalf * k, gap = kGap;
  float screenRight = area.screen.x + area.screen.w, screenTop = area.screen.y + area.screen.h;
  bool sideColumns[2] = {false, false};
  for (int side : {-1, 1}) {
    // Distance from the screen's middle to the nearest and the farthest column.
    float boardEdge = side < 0 ? -area.board.x : area.board.x + area.board.w;
    float screenEdge = side < 0 ? -area.screen.x : screenRight;
    float inner = boardEdge + half + gap, outer = screenEdge - half - gap;
    for (float d : Spread(inner, outer, kColumnGap * k)) {
      float x = side * d;
      float top = screenTop - half - gap;
      float bottom = area.screen.y + half + gap;
      for (const Rect& r : area.keepOut) {
        if (x + half <= r.x || x - half >= r.x + r.w) continue;
        // A keep-out in this column: rows stay below a top one and above a bottom one.
        if (r.y + r.h * 0.5f > area.screen.y + area.screen.h * 0.5f)
          top = std::min(top, r.y - half - gap);
        else
          bottom = std::max(bottom, r.y + r.h + half + gap);
      }
      std::vector<float> rows = Spread(bottom, top, kRowGap * k);
      for (auto it = rows.rbegin(); it != rows.rend(); ++it) spots.push_back({x, *it});
      sideColumns[side > 0] |= !rows.empty();
    }
  }
  // Rows above and below the board (what an upright screen has room for), across the board's
  // width where columns stand beside it, else across the screen.
  float left = (sideColumns[0] ? area.board.x : area.screen.x) + half + gap;
  float right = (sideColumns[1] ? area.board.x + area.board.w : screenRight) - half - gap;
  std::vector<float> xs = Spread(left, right, kColumnGap * k);
  auto band = [&](float bottom, float top) {
    std::vector<float> rows = Spread(bottom + half + gap, top - half - gap, kRowGap * k);
    for (auto y = rows.rbegin(); y != rows.rend(); ++y)
      for (float x : xs)
        if (FitsBeside(area, {x, *y})) spots.push_back({x, *y});
  };
  // Bars along the top or bottom edge cut the band short.
  float bandTop = screenTop, bandBottom = area.screen.y;
  for (const Rect& r : area.keepOut) {
    if (r.x + r.w <= left - half || r.x >= right + half) continue;
    if (r.y + r.h * 0.5f > area.board.y + area.board.h)
      bandTop = std::min(bandTop, r.y);
    else if (r.y + r.h * 0.5f < area.board.y)
      bandBottom = std::max(bandBottom, r.y + r.h);
  }
  band(area.board.y + area.board.h, bandTop);
  band(bandBottom, area.board.y);
  return spots;
}

std::optional<Vector2> NearestFreeSpot(const Area& area, Vector2 wanted,
                                       const std::vector<Vector2>& others,
                                       const std::vector<Vector2>& candidates) {
  auto free = [&](Vector2 p) {
    return FitsBeside(area, p) && std::all_of(others.begin(), others.end(), [&](Vector2 o) {
             return ClearOfEachOther(p, o, area.pieceScale);
           });
  };
  if (free(wanted)) return wanted;
  // Grid points over the whole screen, nearest first (about ten thousand: well under a
  // millisecond).
  std::vector<std::pair<float, Vector2>> grid;
  int across = static_cast<int>(area.screen.w / kSearchStep);
  int down = static_cast<int>(area.screen.h / kSearchStep);
  float x0 = wanted.x - std::ceil((wanted.x - area.screen.x) / kSearchStep) * kSearchStep;
  float y0 = wanted.y - std::ceil((wanted.y - area.screen.y) / kSearchStep) * kSearchStep;
  for (int i = 0; i <= across + 1; ++i)
    for (int j = 0; j <= down + 1; ++j) {
      Vector2 p{x0 + i * kSearchStep, y0 + j * kSearchStep};
      grid.push_back({(p - wanted).Length(), p});
    }
  for (Vector2 p : candidates) grid.push_back({(p - wanted).Length(), p});
  std::stable_sort(grid.begin(), grid.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, p] : grid)
    if (free(p)) return p;
  return std::nullopt;
}

}  // namespace boardspace
