/*
 * Cuts a finished picture into interlocking jigsaw pieces. MakeCut rolls one random shape for each
 * inner edge, PieceOutline strings a piece's four edges into one closed polygon, and RenderPiece
 * clips the picture to that polygon and adds a bevel and an outline. Both pieces beside an edge
 * read the same EdgeShape and sample it in the same direction, which makes a knob fit its hole.
 * Pieces of one puzzle must therefore come from the same JigsawCut.
 */
#include "Jigsaw.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace artgen {

namespace {

// The classic knob, in (along, out) edge units. The neck is narrower than the head so
// neighbouring pieces visibly lock together.
constexpr Point kKnob[] = {{0.00, 0.000},  {0.20, 0.000}, {0.34, 0.000},  {0.42, 0.035},
                           {0.405, 0.090}, {0.37, 0.145}, {0.40, 0.205},  {0.50, 0.228},
                           {0.60, 0.205},  {0.63, 0.145}, {0.595, 0.090}, {0.58, 0.035},
                           {0.66, 0.000},  {0.80, 0.000}, {1.00, 0.000}};
constexpr int kKnobCount = sizeof(kKnob) / sizeof(kKnob[0]);
constexpr int kSamplesPerSpan = 8;

// Gives p1 at t = 0 and p2 at t = 1, while p0 and p3 only bend the curve, so a sampled edge passes
// through its knots.
Point CatmullRom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                  (-a + 3 * b - 3 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// Samples an edge from a to b; `normal` is the unit direction a positive knob points to.
std::vector<Point> EdgePoints(Point a, Point b, Point normal, const EdgeShape* shape) {
  std::vector<Point> out;
  double len = std::hypot(b.x - a.x, b.y - a.y);
  auto toWorld = [&](Point k) {
    double u = k.x, v = k.y;
    return Point{a.x + (b.x - a.x) * u + normal.x * v * len,
                 a.y + (b.y - a.y) * u + normal.y * v * len};
  };
  if (!shape) {
    out.push_back(a);
    out.push_back(b);
    return out;
  }
  Point knots[kKnobCount];
  for (int i = 0; i < kKnobCount; ++i) {
    Point k = kKnob[i];
    // Only the knob's own knots are jittered; the two at each end stay put, so edges still meet at
    // the cell corners. The rise runs from 0 at the base to 1 at the top, so the lean moves the
    // head but not the base. At the largest size from MakeCut the head reaches 0.228 * 1.04 * 140
    // = 33.2 pixels, inside the 36-pixel margin.
    if (i >= 2 && i <= kKnobCount - 3) {
      double rise = k.y / 0.228;
      k.x = 0.5 + shape->shift + (k.x - 0.5) * shape->size + shape->lean * rise;
      k.y = k.y * shape->size * shape->sign;
    }
    knots[i] = toWorld(k);
  }
  out.push_back(knots[0]);
  for (int i = 0; i + 1 < kKnobCount; ++i) {
    // The first and last spans lack an outer neighbour, so the end knot stands in for it.
    const Point& p0 = knots[std::max(0, i - 1)];
    const Point& p3 = knots[std::min(kKnobCount - 1, i + 2)];
    for (int s = 1; s <= kSamplesPerSpan; ++s) {
      out.push_back(CatmullRom(p0, knots[i], knots[i + 1], p3, double(s) / kSamplesPerSpan));
    }
  }
  return out;
}

void Append(std::vector<Point>& outline, std::vector<Point> edge, bool reversed) {
  if (reversed) std::reverse(edge.begin(), edge.end());
  // Each edge starts where the previous one ended.
  outline.insert(outline.end(), edge.begin() + (outline.empty() ? 0 : 1), edge.end());
}

void AddOutlinePath(cairo_t* cr, const std::vector<Point>& pts) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

}  // namespace

JigsawCut MakeCut(uint64_t seed) {
  Rng rng(seed ^ 0x5A1CE5ull);
  JigsawCut cut;
  auto make = [&] {
    EdgeShape e;
    e.sign = rng.Chance(0.5) ? 1 : -1;
    e.shift = rng.Range(-0.04, 0.04);
    e.size = rng.Range(0.92, 1.04);
    e.lean = rng.Range(-0.025, 0.025);
    return e;
  };
  // The draws follow a fixed order, so swapping these loops or the lines in make would change the
  // cut a seed gives.
  for (auto& row : cut.horizontal)
    for (auto& e : row) e = make();
  for (auto& row : cut.vertical)
    for (auto& e : row) e = make();
  return cut;
}

std::vector<Point> PieceOutline(const JigsawCut& cut, int row, int col) {
  double x0 = col * kCell, y0 = row * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
  // Border edges get no shape and stay straight. Piece (1, 2) has horizontal[0][2] as its top, and
  // the piece above it uses the same entry as its bottom.
  const EdgeShape* top = row > 0 ? &cut.horizontal[row - 1][col] : nullptr;
  const EdgeShape* bottom = row < kGrid - 1 ? &cut.horizontal[row][col] : nullptr;
  const EdgeShape* left = col > 0 ? &cut.vertical[row][col - 1] : nullptr;
  const EdgeShape* right = col < kGrid - 1 ? &cut.vertical[row][col] : nullptr;
  // Edges are sampled left-to-right and top-to-bottom in picture space, so both neighbours
  // share exactly the same points.
  std::vector<Point> out;
  Append(out, EdgePoints({x0, y0}, {x1, y0}, {0, 1}, top), false);
  Append(out, EdgePoints({x1, y0}, {x1, y1}, {1, 0}, right), false);
  Append(out, EdgePoints({x0, y1}, {x1, y1}, {0, 1}, bottom), true);
  Append(out, EdgePoints({x0, y0}, {x0, y1}, {1, 0}, left), true);
  out.pop_back();  // back at the start
  return out;
}

cairo_surface_t* RenderPiece(cairo_surface_t* picture, const JigsawCut& cut, int row, int col) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSprite, kSprite);
  cairo_t* cr = cairo_create(s);
  // Puts the cell's corner at (36, 36): row 1, column 2 shifts by (-244, -104), which takes
  // picture point (280, 140) there.
  cairo_translate(cr, kMargin - col * kCell, kMargin - row * kCell);
  std::vector<Point> pts = PieceOutline(cut, row, col);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  AddOutlinePath(cr, pts);
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  // A soft bevel: light along the top-left edges, shade along the bottom-right ones.
  const double d = 1.6;
  cairo_save(cr);
  // The clip stays put while the path moves, so along the bottom-right edges nearly all of the
  // light stroke falls outside the piece.
  cairo_translate(cr, d, d);
  AddOutlinePath(cr, pts);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -d, -d);
  AddOutlinePath(cr, pts);
  cairo_set_source_rgba(cr, 0.16, 0.1, 0.22, 0.28);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_reset_clip(cr);

  // The outline may spill past inner edges, never past the picture's own border.
  cairo_rectangle(cr, 0, 0, kGrid * kCell, kGrid * kCell);
  cairo_clip(cr);
  AddOutlinePath(cr, pts);
  cairo_set_source_rgba(cr, 0.2, 0.13, 0.26, 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return s;
}

}  // namespace artgen
