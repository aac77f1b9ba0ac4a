/*
 * Builds cairo paths, paints them in a cartoon style, and composes both into faces, weather,
 * plants and other scenery. The Add functions append shapes to the context's current path; a Pen
 * method then picks a colour or gradient, fills or strokes that path and leaves it empty for the
 * next shape. So the order is path first, paint second, and later paint covers earlier paint.
 * Source colour, line width, caps and joins stay changed on the context afterwards, so code that
 * strokes by hand must set its own. Drawings that need another ink or width copy the Pen and
 * change the copy.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

Color Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Alpha is blended along with the colour, and t is not clamped: 0 gives a, 1 gives b, and values
// outside that range extrapolate.
Color Mix(const Color& a, const Color& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The white target borrows c's own alpha, so the mix brightens the colour without making it more
// or less opaque. Darker does the same with its plum.
Color Lighter(const Color& c, double t) {
  return Mix(c, {1, 1, 1, c.a}, t);
}
Color Darker(const Color& c, double t) {
  return Mix(c, {0.18, 0.1, 0.24, c.a}, t);
}
Color WithAlpha(Color c, double alpha) {
  c.a = alpha;
  return c;
}

void SetColor(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Starting a new sub-path matters: without it cairo_arc would draw a line from the current point
// to the start of the circle, joining it to the previous shape.
void AddCircle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  // A zero radius would make the scale below non-invertible, which puts the cairo context into an
  // error state and stops further drawing. Such an ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // Path points are transformed as they are added, so the ellipse keeps its shape once the old
  // matrix is back. Restoring it before any stroke keeps the outline equally wide all round
  // instead of stretched by rx and ry.
  cairo_set_matrix(cr, &saved);
}

void AddRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap. Example: a 24.5 high
  // box asked for radius 17.5 gets 12.25 and so has fully round ends.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // With y pointing down, the arcs run clockwise from the top right corner, and cairo_arc itself
  // adds the straight edge from the end of one arc to the start of the next.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void AddStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
             double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at equal angles, and the -kPi / 2 puts the first tip straight up
    // when rotation is 0. Five points give ten vertices, 36 degrees apart.
    double a = rotation - kPi / 2 + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void AddHeart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, climbs the left side to the dip between the lobes at cy - 0.35 * s,
  // then mirrors the same curve down the right side.
  cairo_move_to(cr, cx, cy + 0.9 * s);
  cairo_curve_to(cr, cx - 1.2 * s, cy + 0.1 * s, cx - 0.9 * s, cy - 0.9 * s, cx, cy - 0.35 * s);
  cairo_curve_to(cr, cx + 0.9 * s, cy - 0.9 * s, cx + 1.2 * s, cy + 0.1 * s, cx, cy + 0.9 * s);
  cairo_close_path(cr);
}

void AddPolygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  // Reads the numbers as x, y pairs. The second test stops before a lone last number, so an odd
  // count drops that value rather than reading past the end.
  for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
    cairo_line_to(cr, *it, *(it + 1));
  }
  cairo_close_path(cr);
}

// The stroke is centred on the path, so half of the width lies over the fill and half outside the
// shape. It also clears the path, so the outline has to come after the fill.
void Pen::Outline() const {
  SetColor(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Sets a vertical gradient fitted to the current path, so the path must be complete before this is
// called. Sub-paths painted together share one gradient across their combined height, not one
// each.
static void SetShade(cairo_t* cr, const Color& c) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // An empty or perfectly level path has no height for a gradient to run along, so it gets the
  // plain colour.
  if (y1 - y0 < 1e-6) {
    SetColor(cr, c);
    return;
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Color hi = Lighter(c, 0.25), lo = Darker(c, 0.14);
  cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, hi.a);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, lo.a);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern after cairo_set_source, so this releases
  // just the local one.
  cairo_pattern_destroy(g);
}

void Pen::Fill(const Color& c) const {
  SetColor(cr, c);
  // The path is preserved because Outline still needs it; its stroke then clears it.
  cairo_fill_preserve(cr);
  Outline();
}

void Pen::Shade(const Color& c) const {
  SetShade(cr, c);
  cairo_fill_preserve(cr);
  Outline();
}

void Pen::FillFlat(const Color& c) const {
  SetColor(cr, c);
  cairo_fill(cr);
}

void Pen::ShadeFlat(const Color& c) const {
  SetShade(cr, c);
  cairo_fill(cr);
}

void Pen::Line(const Color& c, double w) const {
  SetColor(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Hides the seams by order of painting. The ink is stroked at double width around each shape, then
// the fill covers the inner half and the parts that run through neighbouring shapes. With width 3
// the stroke is 6 wide and 3 remain visible outside. A translucent colour would let the covered
// ink show through.
void Pen::Union(const Color& c, const std::function<void()>& addShapes, bool shade) const {
  addShapes();
  SetColor(cr, ink);
  cairo_set_line_width(cr, width * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The stroke consumed the path, so the shapes are added a second time. The callback must
  // therefore build the same path on both calls and do no painting itself. SetShade has to wait
  // until here, since it measures the path.
  addShapes();
  if (shade) {
    SetShade(cr, c);
  } else {
    SetColor(cr, c);
  }
  cairo_fill(cr);
}

// Ink oval first, then a large highlight at the upper left and a small, fainter one at the lower
// right. Sizes follow r, so the look holds at any scale.
void DrawEye(const Pen& p, double cx, double cy, double r) {
  AddEllipse(p.cr, cx, cy, r * 0.8, r);
  p.FillFlat(p.ink);
  AddCircle(p.cr, cx - r * 0.28, cy - r * 0.38, r * 0.34);
  p.FillFlat(Hex(0xFFFFFF));
  AddCircle(p.cr, cx + r * 0.25, cy + r * 0.35, r * 0.14);
  p.FillFlat(Hex(0xFFFFFF, 0.8));
}

void DrawFace(const Pen& p, double cx, double cy, double s, const FaceStyle& style) {
  cairo_t* cr = p.cr;
  // The eyes sit half of s to either side of cx, and eyeScale changes their size without moving
  // them. With s = 100 and scale 1, they are 100 apart with radius 19.
  double er = 0.19 * s * style.eyeScale;
  if (style.blush) {
    for (int side : {-1, 1}) {
      AddEllipse(cr, cx + side * 0.62 * s, cy + 0.3 * s, 0.17 * s, 0.1 * s);
      p.FillFlat(Hex(0xFF7FA0, 0.55));
    }
  }
  for (int side : {-1, 1}) {
    double ex = cx + side * 0.5 * s;
    if (style.closedEyes) {
      cairo_new_sub_path(cr);
      // With y pointing down, these angles trace the upper part of a circle, so a shut eye is an
      // upward arch. The smile further down uses angles in the lower half and curves the other
      // way.
      cairo_arc(cr, ex, cy + er * 0.3, er * 0.85, kPi * 1.1, kPi * 1.9);
      // The floor of 1 keeps the stroke from fading away when a face is drawn with a very thin
      // pen.
      p.InkLine(std::max(1.0, p.width * 0.9));
    } else {
      DrawEye(p, ex, cy, er);
    }
  }
  double my = cy + 0.3 * s;
  if (style.openMouth) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 0.24 * s, my);
    cairo_curve_to(cr, cx - 0.2 * s, my + 0.38 * s, cx + 0.2 * s, my + 0.38 * s, cx + 0.24 * s, my);
    cairo_close_path(cr);
    // A copy, so the thinner lip line does not alter the caller's pen. Closing the path gives the
    // mouth its straight upper lip.
    Pen thin = p;
    thin.width = p.width * 0.8;
    thin.Fill(Hex(0xC2334D));
    AddEllipse(cr, cx, my + 0.19 * s, 0.11 * s, 0.06 * s);
    p.FillFlat(Hex(0xFF8FA3));
  } else {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, my - 0.1 * s, 0.22 * s, kPi * 0.22, kPi * 0.78);
    p.InkLine(std::max(1.0, p.width * 0.9));
  }
}

void PaintVerticalGradient(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                           const Color& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void DrawSun(const Pen& p, double cx, double cy, double r, const Color& c, bool face) {
  cairo_t* cr = p.cr;
  // The glow goes down first and fades from r to 1.9 * r. Inside r the gradient keeps its first
  // colour, which the disc later covers.
  AddCircle(cr, cx, cy, r * 1.9);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r, cx, cy, r * 1.9);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.85, 0);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  Pen rays = p;
  rays.ink = Darker(c, 0.35);
  rays.width = p.width * 0.8;
  // Twelve rays, one each 30 degrees. A ray's base spans 2 * 0.17 radians, about 19.5 degrees,
  // which leaves gaps between neighbours. Bases start at 1.12 * r, just outside the disc.
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    double ca = std::cos(a), sa = std::sin(a);
    double w = 0.17;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + std::cos(a - w) * r * 1.12, cy + std::sin(a - w) * r * 1.12);
    cairo_line_to(cr, cx + ca * r * 1.55, cy + sa * r * 1.55);
    cairo_line_to(cr, cx + std::cos(a + w) * r * 1.12, cy + std::sin(a + w) * r * 1.12);
    cairo_close_path(cr);
    rays.Fill(Lighter(c, 0.1));
  }
  AddCircle(cr, cx, cy, r);
  rays.Shade(c);
  if (face) {
    Pen fp = p;
    fp.ink = Darker(c, 0.75);
    // Line width follows the radius but does not drop below 2: a sun of radius 26 would get 1.56
    // and is raised to 2.
    fp.width = std::max(2.0, r * 0.06);
    DrawFace(fp, cx, cy - r * 0.1, r * 0.62);
  }
}

void DrawMoon(const Pen& p, double cx, double cy, double r) {
  cairo_t* cr = p.cr;
  AddCircle(cr, cx, cy, r * 1.8);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r, cx, cy, r * 1.8);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  Pen mp = p;
  mp.ink = Hex(0xC9A33A);
  mp.width = std::max(2.0, r * 0.06);
  AddCircle(cr, cx, cy, r);
  mp.Shade(Hex(0xFFF3B0));
  // The three craters do not overlap, so one fill paints them as separate spots.
  AddCircle(cr, cx - r * 0.35, cy + r * 0.25, r * 0.18);
  AddCircle(cr, cx + r * 0.3, cy - r * 0.35, r * 0.12);
  AddCircle(cr, cx + r * 0.35, cy + r * 0.35, r * 0.09);
  mp.FillFlat(Hex(0xEBD58A));
  // Darker than the rim ink, and set after the disc is outlined, so the closed eyes and smile
  // stand out from the pale face.
  mp.ink = Hex(0x8A6D1F);
  DrawFace(mp, cx, cy - r * 0.05, r * 0.55, {.blush = true, .closedEyes = true});
}

void DrawCloud(const Pen& p, double cx, double cy, double w, const Color& c) {
  Pen cp = p;
  cp.ink = Mix(c, Hex(0x6FA8DC), 0.45);
  cp.width = std::max(1.5, w * 0.018);
  // One tenth of the width is the unit for the whole outline, so a cloud keeps its proportions. It
  // is not centred vertically: with w = 90 the unit is 9, and the cloud reaches 35.1 above cy but
  // 12.6 below it.
  double u = w / 10;
  cp.Union(c, [&] {
    AddRoundedRect(p.cr, cx - 4.6 * u, cy - 1.0 * u, 9.2 * u, 2.4 * u, 1.2 * u);
    AddCircle(p.cr, cx - 2.4 * u, cy - 0.6 * u, 1.9 * u);
    AddCircle(p.cr, cx + 0.3 * u, cy - 1.4 * u, 2.5 * u);
    AddCircle(p.cr, cx + 2.8 * u, cy - 0.3 * u, 1.7 * u);
  });
}

void DrawHills(const Pen& p, Rng& rng, double baseY, double amplitude, int bumps, double bottom,
               const Color& c, bool outline) {
  cairo_t* cr = p.cr;
  std::vector<double> ys;
  // Heights are drawn once and stored, because the ridge may be traced twice and both passes must
  // match. This takes bumps + 1 random values whether or not there is an outline.
  for (int i = 0; i <= bumps; ++i) ys.push_back(baseY - amplitude * rng.Range(0.2, 1.0));
  // The ridge runs from -20 to 580, so its ends lie beyond a 560-wide picture. Four bumps give a
  // step of 150 and joints at -20, 130, 280, 430 and 580.
  double step = 600.0 / bumps;
  auto addTop = [&] {
    cairo_move_to(cr, -20, ys[0]);
    for (int i = 1; i <= bumps; ++i) {
      double x0 = -20 + (i - 1) * step, x1 = -20 + i * step;
      // Both control points sit midway between the joints, at the heights of their nearer ends.
      // The curve is therefore level at each joint, and neighbouring pieces meet without a kink.
      cairo_curve_to(cr, x0 + step / 2, ys[i - 1], x1 - step / 2, ys[i], x1, ys[i]);
    }
  };
  addTop();
  cairo_line_to(cr, 600, bottom);
  cairo_line_to(cr, -20, bottom);
  cairo_close_path(cr);
  p.ShadeFlat(c);
  if (outline) {
    addTop();
    p.Line(Lighter(c, 0.35), 3);
  }
}

void DrawGrassTufts(const Pen& p, Rng& rng, double y0, double y1, int count, const Color& c) {
  cairo_t* cr = p.cr;
  for (int i = 0; i < count; ++i) {
    double x = rng.Range(0, 560), y = rng.Range(y0, y1);
    // Tufts grow from 6 at y0 to 12 at y1, so those lower in the picture look nearer. The floor of
    // 1 avoids a division by zero when y0 equals y1.
    double s = 6 + 6 * (y - y0) / std::max(1.0, y1 - y0);
    // Three blades share one root area: the middle one rises 1.2 * s, the outer two lean out 1.1 *
    // s and rise 0.9 * s. Each starts its own sub-path, so a single stroke draws the tuft.
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * s * 0.35, y);
      cairo_curve_to(cr, x + k * s * 0.4, y - s * 0.6, x + k * s * 0.9, y - s, x + k * s * 1.1,
                     y - s * 1.2 + std::abs(k) * s * 0.3);
    }
    p.Line(c, 2.2);
  }
}

void DrawSmallFlower(const Pen& p, double cx, double cy, double r, const Color& petal) {
  Pen fp = p;
  fp.width = std::max(1.2, r * 0.14);
  // The stem is painted before the petals, which hide its upper end. The point (cx, cy) is the
  // middle of the blossom, not the foot of the stem.
  cairo_move_to(p.cr, cx, cy);
  cairo_line_to(p.cr, cx, cy + r * 2.6);
  p.Line(Hex(0x3E9B4F), std::max(1.5, r * 0.3));
  fp.Union(petal, [&] {
    // Petals are 72 degrees apart and wide enough to overlap, hence the union. They leave a small
    // hole in the middle, which the yellow disc covers.
    for (int i = 0; i < 5; ++i) {
      double a = i * 2 * kPi / 5 - kPi / 2;
      AddCircle(p.cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75, r * 0.55);
    }
  });
  AddCircle(p.cr, cx, cy, r * 0.42);
  fp.Fill(Hex(0xFFD23F));
}

void DrawRoundTree(const Pen& p, double x, double groundY, double h, const Color& leaf, bool fruit,
                   const Color& fruitColor) {
  cairo_t* cr = p.cr;
  double tw = h * 0.13;
  // The trunk reaches half the height, while the crown comes down to about 0.345 * h above the
  // ground, so its top stays hidden in the leaves. The crown peaks at roughly 1.02 * h.
  AddRoundedRect(cr, x - tw / 2, groundY - h * 0.5, tw, h * 0.5 + 2, tw * 0.3);
  p.Shade(Hex(0x9C6B3E));
  double cy = groundY - h * 0.66, r = h * 0.3;
  p.Union(leaf, [&] {
    AddCircle(cr, x, cy - r * 0.35, r * 0.85);
    AddCircle(cr, x - r * 0.7, cy + r * 0.15, r * 0.7);
    AddCircle(cr, x + r * 0.7, cy + r * 0.15, r * 0.7);
    AddCircle(cr, x, cy + r * 0.3, r * 0.75);
  });
  AddEllipse(cr, x - r * 0.35, cy - r * 0.55, r * 0.3, r * 0.18, -0.5);
  p.FillFlat(WithAlpha(Lighter(leaf, 0.5), 0.5));
  if (fruit) {
    Pen fp = p;
    fp.width = p.width * 0.7;
    const double spots[][2] = {{-0.5, 0.1}, {0.45, -0.25}, {0.1, 0.5}, {0.6, 0.35}, {-0.2, -0.5}};
    for (auto& s : spots) {
      AddCircle(cr, x + s[0] * r, cy + s[1] * r, r * 0.13);
      fp.Shade(fruitColor);
    }
  }
}

void DrawPineTree(const Pen& p, double x, double groundY, double h, const Color& leaf, bool snow) {
  cairo_t* cr = p.cr;
  double tw = h * 0.12;
  AddRoundedRect(cr, x - tw / 2, groundY - h * 0.22, tw, h * 0.22 + 2, 3);
  p.Shade(Hex(0x8B5A2B));
  // Tiers are painted from the top down, so each lower one overlaps the one above. They widen and
  // lighten on the way: half-widths are 0.24, 0.34 and 0.44 of h, and the last base hangs 0.1 * h
  // above the ground, over the trunk's top.
  for (int i = 0; i < 3; ++i) {
    double top = groundY - h + i * h * 0.24;
    double base = top + h * 0.42;
    double w = h * (0.24 + i * 0.1);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w * 0.4, top + h * 0.15, x + w * 0.8, base - h * 0.08, x + w, base);
    cairo_curve_to(cr, x + w * 0.3, base + h * 0.05, x - w * 0.3, base + h * 0.05, x - w, base);
    cairo_curve_to(cr, x - w * 0.8, base - h * 0.08, x - w * 0.4, top + h * 0.15, x, top);
    cairo_close_path(cr);
    p.Shade(Mix(leaf, Lighter(leaf, 0.2), i * 0.4));
    // The cap stays within 0.2 * h of the tier's tip, and the next tier starts 0.24 * h down, so
    // the snow is not painted over.
    if (snow) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x, top);
      cairo_curve_to(cr, x + w * 0.2, top + h * 0.07, x + w * 0.35, top + h * 0.12, x + w * 0.42,
                     top + h * 0.15);
      cairo_curve_to(cr, x + w * 0.2, top + h * 0.2, x + w * 0.1, top + h * 0.12, x,
                     top + h * 0.17);
      cairo_curve_to(cr, x - w * 0.1, top + h * 0.12, x - w * 0.2, top + h * 0.2, x - w * 0.42,
                     top + h * 0.15);
      cairo_curve_to(cr, x - w * 0.35, top + h * 0.12, x - w * 0.2, top + h * 0.07, x, top);
      cairo_close_path(cr);
      p.FillFlat(Hex(0xFFFFFF));
    }
  }
}

void DrawPalmTree(const Pen& p, double x, double groundY, double h, double lean) {
  cairo_t* cr = p.cr;
  int segs = 7;
  double topX = x + lean * h * 0.35, topY = groundY - h;
  for (int i = 0; i < segs; ++i) {
    double t0 = double(i) / segs, t1 = double(i + 1) / segs;
    // Mixes a linear and a squared term, so the trunk starts steep and bends more towards the top,
    // reaching topX exactly at t = 1. With a total shift of 35, the halfway point has moved just
    // 12.25.
    auto px = [&](double t) { return x + (topX - x) * (t * t * 0.6 + t * 0.4); };
    // Each segment runs 2 pixels past its end and flares by 15 percent there. The next segment
    // covers the overlap, so no gap shows and the flare reads as a ring.
    double w0 = h * 0.07 * (1 - t0 * 0.4), w1 = h * 0.07 * (1 - t1 * 0.4);
    double y0 = groundY - h * t0, y1 = groundY - h * t1 - 2;
    AddPolygon(cr,
               {px(t0) - w0, y0, px(t0) + w0, y0, px(t1) + w1 * 1.15, y1, px(t1) - w1 * 1.15, y1});
    p.Shade(i % 2 ? Hex(0xB07A46) : Hex(0xC48A52));
  }
  const double angles[] = {-2.7, -2.1, -1.5, -0.9, -0.35, 0.25, 2.9 - 2 * kPi};
  for (double a : angles) {
    double len = h * 0.55;
    // The tip's rise is squashed to 0.55 and then lowered by 0.35 * len, while the middle point
    // stays high, so fronds arch and droop. An upright frond has its middle about 0.55 * len above
    // the crown but its tip about 0.2 * len.
    double ex = topX + std::cos(a) * len, ey = topY + std::sin(a) * len * 0.55 + len * 0.35;
    double mx = topX + std::cos(a) * len * 0.5, my = topY + std::sin(a) * len * 0.5 - len * 0.05;
    double nx = -std::sin(a) * h * 0.07, ny = std::cos(a) * h * 0.07;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, mx + nx, my + ny - 6, mx + nx, my + ny, ex, ey);
    cairo_curve_to(cr, mx - nx, my - ny, mx - nx, my - ny - 6, topX, topY);
    cairo_close_path(cr);
    p.Shade(Hex(0x3FB85A));
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, mx, my - 4, mx, my, ex, ey);
    p.Line(Hex(0x2E8B47), 1.5);
  }
  // The nuts come last, to lie over the roots of the fronds. Their spacing is in fixed pixels
  // while their radius follows h.
  for (int i = 0; i < 3; ++i) {
    AddCircle(cr, topX - 8 + i * 8, topY + 8 + (i % 2) * 3, h * 0.045);
    p.Shade(Hex(0x7A4B2A));
  }
}

void DrawBush(const Pen& p, double cx, double groundY, double w, const Color& c) {
  // A quarter of the width, but the side circles reach 2.2 * r from the centre. For w = 100 the
  // bush is really 110 wide and dips 5 below groundY.
  double r = w / 4;
  p.Union(c, [&] {
    AddCircle(p.cr, cx - r * 1.2, groundY - r * 0.8, r);
    AddCircle(p.cr, cx, groundY - r * 1.3, r * 1.2);
    AddCircle(p.cr, cx + r * 1.2, groundY - r * 0.8, r);
    AddRoundedRect(p.cr, cx - r * 2.1, groundY - r, r * 4.2, r, r * 0.4);
  });
}

void DrawTwinkles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count,
                  const Color& c) {
  for (int i = 0; i < count; ++i) {
    // Values are drawn in a fixed order, and each twinkle uses several, so adding one or
    // reordering the draws shifts whatever the same generator places afterwards.
    double x = rng.Range(x0, x1), y = rng.Range(y0, y1), s = rng.Range(2, 6);
    if (rng.Chance(0.3)) {
      AddStar(cr, x, y, s * 1.6, s * 0.5, 4, 0);
    } else {
      AddCircle(cr, x, y, s * 0.45);
    }
    // The alpha of c is replaced, not multiplied, by a random value from 0.6 to 1.
    SetColor(cr, WithAlpha(c, rng.Range(0.6, 1.0)));
    cairo_fill(cr);
  }
}

void DrawBirdV(const Pen& p, double cx, double cy, double s) {
  cairo_move_to(p.cr, cx - s, cy - s * 0.2);
  cairo_curve_to(p.cr, cx - s * 0.6, cy - s * 0.6, cx - s * 0.2, cy - s * 0.4, cx, cy);
  cairo_curve_to(p.cr, cx + s * 0.2, cy - s * 0.4, cx + s * 0.6, cy - s * 0.6, cx + s,
                 cy - s * 0.2);
  p.InkLine(2.5);
}

void DrawBubble(const Pen& p, double cx, double cy, double r) {
  AddCircle(p.cr, cx, cy, r);
  SetColor(p.cr, Hex(0xFFFFFF, 0.25));
  cairo_fill_preserve(p.cr);
  p.Line(Hex(0xFFFFFF, 0.85), std::max(1.2, r * 0.15));
  cairo_new_sub_path(p.cr);
  // A short arc inside the rim at the upper left, from 198 to 261 degrees, reads as reflected
  // light.
  cairo_arc(p.cr, cx, cy, r * 0.65, kPi * 1.1, kPi * 1.45);
  p.Line(Hex(0xFFFFFF, 0.9), std::max(1.2, r * 0.15));
}

// Within r0 the gradient holds its first stop, so the middle has constant alpha `inner`. The alpha
// in c is ignored, and the circle of radius r bounds the area painted.
void FillGlow(cairo_t* cr, double cx, double cy, double r0, double r, const Color& c,
              double inner) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, inner);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  AddCircle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace artgen
