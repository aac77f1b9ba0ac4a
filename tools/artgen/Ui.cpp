/*
 * Paints the board and interface pictures with cairo and hands them back as a table of image
 * descriptions. Building the table draws nothing: a row carries a path, a pixel size, optional
 * sidecar settings and a callback that paints onto whatever context it is later given. The
 * painters use fixed coordinates and are not told the size in their row, so the two have to change
 * together. Some painters leave a rotation or dash set, so a context reused for another image
 * needs a save and restore.
 */
#include "Ui.h"

#include <cmath>

#include "Draw.h"
#include "Rng.h"

namespace artgen {

namespace {

const Color kInk = Hex(0x3B2A48);
const Color kRim = Hex(0x4FB8FF);
const Color kRimDark = Hex(0x2F7FD0);

// A bold sign: a soft dark halo, a thick white outline, then the shaded colour and a gloss.
void BoldShape(cairo_t* cr, const std::function<void()>& addPath, const Color& c, double white) {
  // addPath runs three times because cairo_stroke clears the path. A stroke is centred on the
  // edge, so with white = 14 the 28-wide outline shows 14 outside and the 36-wide halo shows 18,
  // leaving 4 of it visible. The colour comes last to cover the inner halves.
  addPath();
  SetColor(cr, WithAlpha(kInk, 0.45));
  cairo_set_line_width(cr, 2 * white + 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  addPath();
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 2 * white);
  cairo_stroke(cr);
  addPath();
  Pen p{cr};
  p.ShadeFlat(c);
}

// The same for shapes drawn as thick strokes (ticks, crosses, arrows).
void BoldStroke(cairo_t* cr, const std::function<void()>& addPath, const Color& c, double w,
                double white) {
  // Each layer is narrower than the one before, so the earlier ones show as borders. With w = 46
  // and white = 14 the widths are 82, 74 and 46, then 11.5 for the pale line down the middle.
  Pen p{cr};
  addPath();
  p.Line(WithAlpha(kInk, 0.45), w + 2 * white + 8);
  addPath();
  p.Line(Hex(0xFFFFFF), w + 2 * white);
  addPath();
  p.Line(c, w);
  addPath();
  p.Line(WithAlpha(Lighter(c, 0.5), 0.6), w * 0.25);
}

// Paints a white ellipse that fades from 75% opaque at its top to 5% at its bottom. It tints what
// is already there, so call it after the shape it shines on.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry) {
  AddEllipse(cr, cx, cy, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void BoardBackground(cairo_t* cr) {
  const double w = 1920, h = 1080;
  PaintVerticalGradient(cr, 0, 0, w, h, Hex(0xFFFFFF), Hex(0xE6E9F0));
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.45, 50, w / 2, h * 0.45, 900);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // One generator with a constant seed feeds the whole scatter, so adding or removing a draw
  // changes the values that later cells get.
  Rng rng(0xBAC6);
  for (int gy = 0; gy < 7; ++gy) {
    for (int gx = 0; gx < 12; ++gx) {
      // Jitter is smaller than the cell, which keeps the shapes apart: column 0 lands between x =
      // 40 and 120, column 1 between 200 and 280. Seven rows of 155 come to 1085, just over the
      // image height.
      double x = (gx + 0.5) * 160 + rng.Range(-40, 40);
      double y = (gy + 0.5) * 155 + rng.Range(-35, 35);
      double s = rng.Range(22, 42);
      switch (rng.Int(0, 3)) {
        case 0:
          AddStar(cr, x, y, s, s * 0.45, 5, rng.Range(0, 1));
          break;
        case 1:
          AddHeart(cr, x, y, s * 0.9);
          break;
        case 2:
          AddCircle(cr, x, y, s * 0.7);
          break;
        default:
          // A little puzzle-piece silhouette.
          AddRoundedRect(cr, x - s * 0.7, y - s * 0.7, s * 1.4, s * 1.4, s * 0.25);
          AddCircle(cr, x + s * 0.88, y, s * 0.3);
          AddCircle(cr, x, y - s * 0.88, s * 0.3);
          break;
      }
      bool white = rng.Chance(0.5);
      SetColor(cr, white ? Hex(0xFFFFFF, 0.8) : Hex(0xE3E6EE, 0.55));
      cairo_fill_preserve(cr);
      SetColor(cr, Hex(0xD3D8E2, 0.45));
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  }
}

void BoardFrame(cairo_t* cr) {
  auto outer = [&] { AddRoundedRect(cr, 3, 3, 594, 594, 30); };
  auto hole = [&] { AddRoundedRect(cr, 20, 20, 560, 560, 5); };
  // Under the even-odd rule a point inside both rectangles counts twice and stays unpainted, so
  // the two paths form a ring. Its left side runs from x = 3 to 20.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  outer();
  hole();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 600, 600);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.76, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.55, 0.27);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // The ring path kept by the fill becomes the clip, which holds grain and bevel off the opening.
  // Only the matching restore widens the clip again.
  cairo_save(cr);
  cairo_clip(cr);
  // Wood grain.
  Rng rng(0xF4A3E);
  // Each pass adds one horizontal and one vertical line, bent by up to 8 between its ends. All go
  // into one path and are stroked once, so the translucent colour does not build up where they
  // cross.
  for (int i = 0; i < 26; ++i) {
    double y = rng.Range(0, 600);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 200, y + rng.Range(-8, 8), 400, y + rng.Range(-8, 8), 600, y);
    double x = rng.Range(0, 600);
    cairo_move_to(cr, x, 0);
    cairo_curve_to(cr, x + rng.Range(-8, 8), 200, x + rng.Range(-8, 8), 400, x, 600);
  }
  SetColor(cr, Hex(0xB96E32, 0.22));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Bevel: light on the outer top-left, shade inside the hole's edge.
  cairo_save(cr);
  cairo_translate(cr, 2, 2);
  outer();
  SetColor(cr, Hex(0xFFFFFF, 0.55));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
  hole();
  SetColor(cr, Hex(0x6B3A18, 0.35));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_restore(cr);
  // This must follow the restore: the save was made while even-odd was active, so the restore
  // brings that rule back.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  outer();
  SetColor(cr, Hex(0x7A4422));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  hole();
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Candy studs on the corners and along the sides.
  const Color gems[] = {Hex(0xFF5A5A), Hex(0xFFD23F), Hex(0x7ED957), Hex(0x4FB8FF)};
  Pen p{cr, Hex(0x7A4422), 2};
  int i = 0;
  // 11.5 is the middle of the frame band from 3 to 20, and 588.5 is its counterpart on the far
  // side. The centre position is skipped before i++ runs, so the eight studs go through the four
  // colours exactly twice.
  for (double x : {11.5, 300.0, 588.5}) {
    for (double y : {11.5, 300.0, 588.5}) {
      if (x == 300.0 && y == 300.0) continue;
      AddCircle(cr, x, y, 6);
      p.Shade(gems[i++ % 4]);
      AddCircle(cr, x - 2, y - 2, 2);
      p.FillFlat(Hex(0xFFFFFF, 0.8));
    }
  }
}

void BoardFill(cairo_t* cr) {
  PaintVerticalGradient(cr, 0, 0, 560, 560, Hex(0xFFFBF2), Hex(0xFAF1E0));
  Rng rng(0xF111);
  for (int i = 0; i < 2600; ++i) {
    AddCircle(cr, rng.Range(0, 560), rng.Range(0, 560), rng.Range(0.6, 1.8));
    SetColor(cr, rng.Chance(0.5) ? Hex(0xC9A675, rng.Range(0.05, 0.12))
                                 : Hex(0xFFFFFF, rng.Range(0.3, 0.6)));
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) {
    double y = rng.Range(0, 560);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 180, y + rng.Range(-10, 10), 380, y + rng.Range(-10, 10), 560, y);
  }
  SetColor(cr, Hex(0xE8D6B8, 0.35));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Slot(cairo_t* cr) {
  AddRoundedRect(cr, 7, 7, 126, 126, 18);
  SetColor(cr, Hex(0xFFFFFF, 0.5));
  cairo_fill_preserve(cr);
  // Round caps add half the line width to both ends of a dash, so 13 on and 8 off at width 4 shows
  // as 17 drawn and 4 open.
  const double dash[] = {13, 8};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex(0x8E97BD, 0.9));
  cairo_stroke(cr);
}

// Glossy white-faced buttons with a blue rim: white faces take a run-time tint well.
void ButtonShape(cairo_t* cr, const std::function<void(double)>& addAt, double lip,
                 const std::function<void()>& addFace, double faceTop, double faceHeight) {
  // addAt adds the button body moved down by its argument: first at lip for the dark edge, then at
  // 0, which covers all but the lowest strip. faceTop and faceHeight only place the gradient, so
  // they must match the shape addFace adds or the fade will not fit the face.
  addAt(lip);
  SetColor(cr, kRimDark);
  cairo_fill_preserve(cr);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  addAt(0);
  Pen p{cr, kInk, 5};
  p.Shade(kRim);
  addFace();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, faceTop, 0, faceTop + faceHeight);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.94, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A soft inner edge gives the white face some depth.
  addFace();
  SetColor(cr, Hex(0x9FD2FF, 0.9));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void ButtonRound(cairo_t* cr) {
  // The body ends at y = 232; the lip adds 10 and half the outline 2.5, giving 244.5 within the
  // 256 image. The face has radius 96, so its gradient starts at 24 and is 192 high.
  double cx = 128, cy = 120, r = 112;
  ButtonShape(
      cr, [&](double dy) { AddCircle(cr, cx, cy + dy, r); }, 10,
      [&] { AddCircle(cr, cx, cy, r - 16); }, cy - r + 16, 2 * (r - 16));
  Gloss(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3);
}

void ButtonWide(cairo_t* cr) {
  ButtonShape(
      cr, [&](double dy) { AddRoundedRect(cr, 6, 6 + dy, 500, 166, 72); }, 12,
      [&] { AddRoundedRect(cr, 20, 20, 472, 138, 60); }, 20, 138);
  AddRoundedRect(cr, 44, 28, 424, 44, 22);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 28, 0, 72);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Panel(cairo_t* cr) {
  AddRoundedRect(cr, 8, 20, 496, 484, 56);
  SetColor(cr, Hex(0x2A1F3D, 0.18));
  cairo_fill(cr);
  AddRoundedRect(cr, 6, 6, 500, 488, 56);
  Pen p{cr, Hex(0x5B6FA8), 5};
  p.Fill(Hex(0xBFE3FF));
  AddRoundedRect(cr, 22, 22, 468, 456, 44);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 22, 0, 478);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.98, 0.93);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  AddRoundedRect(cr, 22, 22, 468, 456, 44);
  SetColor(cr, Hex(0x8FB8E8, 0.8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void IconPlus(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        // The borders of both bars also run through the crossing. BoldShape paints the colour over
        // the whole plus last, which hides those inner lines.
        AddRoundedRect(cr, 40, 100, 176, 56, 28);
        AddRoundedRect(cr, 100, 40, 56, 176, 28);
      },
      Hex(0x4CD137), 14);
  Gloss(cr, 128, 116, 70, 8);
}

void IconMinus(cairo_t* cr) {
  BoldShape(
      cr, [&] { AddRoundedRect(cr, 40, 100, 176, 56, 28); }, Hex(0x2E9BFF), 14);
  Gloss(cr, 128, 116, 70, 8);
}

void IconTimes(cairo_t* cr) {
  // Turns a plus by 45 degrees about the image centre. Cairo applies the last call to a point
  // first, and the changed matrix stays on cr after the function returns.
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, kPi / 4);
  cairo_translate(cr, -128, -128);
  BoldShape(
      cr,
      [&] {
        AddRoundedRect(cr, 34, 100, 188, 56, 28);
        AddRoundedRect(cr, 100, 34, 56, 188, 28);
      },
      Hex(0xFF8A1F), 14);
}

void IconDivide(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        // The dots are 20 away from the bar (84 to 104 and 152 to 172). With white borders of 14
        // on each side, the borders merge into one outline.
        AddRoundedRect(cr, 40, 104, 176, 48, 24);
        AddCircle(cr, 128, 58, 26);
        AddCircle(cr, 128, 198, 26);
      },
      Hex(0xB05CFF), 14);
  Gloss(cr, 128, 118, 70, 7);
}

void Difficulty(cairo_t* cr, int stars, const Color& c) {
  // stars selects a row of pos and must not exceed 3, the number of rows; 0 leaves the disc bare.
  // For stars = 2 the row holds {88, 132, 44} and {168, 132, 44}: centre x, centre y and outer
  // radius.
  Pen p{cr, kInk, 5};
  AddCircle(cr, 128, 132, 112);
  p.FillFlat(Hex(0x2A1F3D, 0.2));
  AddCircle(cr, 128, 126, 112);
  p.Fill(Hex(0xFFFFFF));
  AddCircle(cr, 128, 126, 98);
  p.ShadeFlat(c);
  Gloss(cr, 128, 70, 64, 26);
  const double pos[3][3][3] = {{{128, 130, 64}},
                               {{88, 132, 44}, {168, 132, 44}},
                               {{78, 150, 36}, {178, 150, 36}, {128, 92, 40}}};
  for (int i = 0; i < stars; ++i) {
    const double* s = pos[stars - 1][i];
    AddStar(cr, s[0], s[1], s[2], s[2] * 0.48, 5);
    Pen sp{cr, kInk, 4};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    sp.Shade(Hex(0xFFE45C));
  }
}

void IconBack(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        AddPolygon(cr, {30, 128, 120, 42, 120, 214});
        AddRoundedRect(cr, 100, 98, 124, 60, 22);
      },
      Hex(0xFF9B2E), 14);
  Gloss(cr, 160, 112, 50, 6);
}

void IconHome(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        AddPolygon(cr, {128, 28, 232, 124, 24, 124});
        AddRoundedRect(cr, 56, 110, 144, 112, 16);
      },
      Hex(0xFFD23F), 14);
  Pen p{cr, kInk, 5};
  // Lays a roof band over the yellow silhouette. The points (200, 124), (128, 60) and (56, 124)
  // lead back under the ridge, so the yellow gable stays visible. The door ends at y = 222, level
  // with the wall.
  AddPolygon(cr, {128, 28, 232, 124, 200, 124, 128, 60, 56, 124, 24, 124});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  p.Shade(Hex(0xFF5A5A));
  AddRoundedRect(cr, 106, 150, 44, 72, 14);
  p.Shade(Hex(0x4FB8FF));
}

void IconCheck(cairo_t* cr) {
  BoldStroke(
      cr,
      [&] {
        cairo_move_to(cr, 50, 132);
        cairo_line_to(cr, 104, 186);
        cairo_line_to(cr, 206, 72);
      },
      Hex(0x44C93A), 46, 14);
}

void IconCross(cairo_t* cr) {
  BoldStroke(
      cr,
      [&] {
        // Both arms share one path, so BoldStroke lays each layer under both at once. Drawn
        // separately, the second arm's white border would cut across the first.
        cairo_move_to(cr, 64, 64);
        cairo_line_to(cr, 192, 192);
        cairo_move_to(cr, 192, 64);
        cairo_line_to(cr, 64, 192);
      },
      Hex(0xFF4545), 46, 14);
}

void IconPalette(cairo_t* cr) {
  auto shape = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 128, 28);
    cairo_curve_to(cr, 210, 28, 238, 90, 230, 140);
    cairo_curve_to(cr, 222, 190, 170, 178, 160, 200);
    cairo_curve_to(cr, 150, 228, 110, 232, 80, 220);
    cairo_curve_to(cr, 30, 200, 18, 140, 28, 100);
    cairo_curve_to(cr, 40, 56, 80, 28, 128, 28);
    cairo_close_path(cr);
  };
  BoldShape(cr, shape, Hex(0xF7CF94), 12);
  Pen p{cr, kInk, 4};
  AddCircle(cr, 170, 146, 16);
  p.Fill(Hex(0xFFFFFF));
  const Color paints[] = {Hex(0xFF4545), Hex(0xFFD23F), Hex(0x44C93A), Hex(0x2E9BFF),
                          Hex(0xB05CFF)};
  const double spots[][2] = {{80, 86}, {126, 66}, {174, 84}, {70, 138}, {102, 186}};
  // paints and spots are matched by index and the limit is written out, so another colour needs an
  // entry in both arrays and a higher limit here.
  for (int i = 0; i < 5; ++i) {
    AddCircle(cr, spots[i][0], spots[i][1], 21);
    p.Shade(paints[i]);
    AddCircle(cr, spots[i][0] - 6, spots[i][1] - 7, 5);
    p.FillFlat(Hex(0xFFFFFF, 0.7));
  }
}

void IconSettings(cairo_t* cr) {
  auto gear = [&] {
    cairo_new_sub_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
      // Four points per tooth, 11.25 degrees apart, starting at the top. Points 0 and 1 lie on
      // radius 104 and points 2 and 3 on 78, giving a flat tip, a sloping flank and a valley. The
      // first cairo_line_to has no current point, so it acts as a move.
      double a = i * 2 * kPi / (teeth * 4) - kPi / 2;
      double r = (i % 4 == 0 || i % 4 == 1) ? 104 : 78;
      cairo_line_to(cr, 128 + std::cos(a) * r, 128 + std::sin(a) * r);
    }
    cairo_close_path(cr);
  };
  BoldShape(cr, gear, Hex(0x8A9BC8), 12);
  Pen p{cr, kInk, 5};
  AddCircle(cr, 128, 128, 34);
  p.Fill(Hex(0xFFFFFF));
  Gloss(cr, 128, 76, 50, 12);
}

void IconSound(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        AddRoundedRect(cr, 30, 94, 52, 68, 10);
        AddPolygon(cr, {60, 100, 132, 42, 132, 214, 60, 156});
      },
      Hex(0x2E9BFF), 14);
  for (int i = 0; i < 2; ++i) {
    BoldStroke(
        cr,
        [&] {
          // The new sub-path keeps cairo_arc from drawing a line from an earlier point to its
          // start. The outer wave has radius 92, and its halo ends at x = 245, inside the image.
          cairo_new_sub_path(cr);
          cairo_arc(cr, 132, 128, 50 + i * 42, -kPi / 4, kPi / 4);
        },
        Hex(0x2E9BFF), 16, 9);
  }
}

void IconMusic(cairo_t* cr) {
  BoldShape(
      cr,
      [&] {
        AddEllipse(cr, 76, 188, 36, 28, -0.35);
        AddEllipse(cr, 186, 166, 36, 28, -0.35);
        AddRoundedRect(cr, 92, 52, 20, 140, 8);
        AddRoundedRect(cr, 202, 30, 20, 140, 8);
        AddPolygon(cr, {92, 52, 222, 28, 222, 72, 92, 96});
      },
      Hex(0xB05CFF), 13);
}

void CoinFace(cairo_t* cr, double cx, double cy, double r) {
  // Radii, offsets and line widths are multiples of r, so the coin keeps its proportions at any
  // size. The darker disc, 0.08 r lower, shows as an edge below the face.
  Pen p{cr, Hex(0xA8650A), r * 0.06};
  AddCircle(cr, cx, cy + r * 0.08, r);
  p.FillFlat(Hex(0xC97A10));
  AddCircle(cr, cx, cy, r);
  p.Shade(Hex(0xFFC83D));
  AddCircle(cr, cx, cy, r * 0.78);
  p.Line(Hex(0xE8A21A), r * 0.06);
  AddStar(cr, cx, cy, r * 0.52, r * 0.24, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  p.Shade(Hex(0xFFF0A0));
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.88, kPi * 1.1, kPi * 1.45);
  p.Line(Hex(0xFFFFFF, 0.85), r * 0.08);
}

void Coin(cairo_t* cr) {
  CoinFace(cr, 64, 60, 56);
}

void CoinBar(cairo_t* cr) {
  AddRoundedRect(cr, 4, 10, 376, 98, 49);
  SetColor(cr, Hex(0x2A1F3D, 0.2));
  cairo_fill(cr);
  AddRoundedRect(cr, 4, 4, 376, 98, 49);
  Pen p{cr, Hex(0x9A5E0A), 4};
  p.Fill(Hex(0xFFC83D));
  AddRoundedRect(cr, 14, 14, 356, 78, 39);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 92);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.99, 0.94);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.95, 0.82);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Medal(cairo_t* cr, const Color& face, const Color& edge, const Color& ribbon) {
  Pen p{cr, kInk, 3.5};
  // The two ribbon tails mirror each other about x = 64 and cross. They go first so that the disc,
  // whose top is at y = 44, hides their ends.
  AddPolygon(cr, {30, 4, 58, 4, 78, 60, 52, 64});
  p.Shade(ribbon);
  AddPolygon(cr, {98, 4, 70, 4, 50, 60, 76, 64});
  p.Shade(Darker(ribbon, 0.15));
  AddCircle(cr, 64, 84, 40);
  p.Shade(edge);
  AddCircle(cr, 64, 84, 31);
  p.Shade(face);
  AddStar(cr, 64, 86, 20, 9, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Pen sp{cr, Darker(edge, 0.3), 2.5};
  sp.Shade(Lighter(face, 0.35));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 64, 84, 35, kPi * 1.1, kPi * 1.45);
  p.Line(Hex(0xFFFFFF, 0.8), 4);
}

// A gloved hand pointing up and a little to the left; the fingertip is near (58, 8).
void Hand(cairo_t* cr) {
  cairo_translate(cr, 80, 84);
  cairo_rotate(cr, -0.28);
  cairo_translate(cr, -80, -84);
  Pen p{cr, kInk, 5};
  AddRoundedRect(cr, 46, 130, 70, 26, 9);
  p.Shade(Hex(0x4FB8FF));
  p.Union(Hex(0xFFFFFF), [&] {
    AddRoundedRect(cr, 40, 64, 84, 74, 30);
    AddRoundedRect(cr, 46, 4, 32, 90, 16);
  });
  // Curled fingers show as knuckles beside the pointing one.
  const double knuckles[][4] = {{76, 54, 24, 40}, {96, 60, 22, 36}, {112, 70, 18, 32}};
  for (const auto& k : knuckles) {
    AddRoundedRect(cr, k[0], k[1], k[2], k[3], k[2] / 2);
    p.Fill(Hex(0xFFFFFF));
  }
  AddEllipse(cr, 44, 104, 14, 26, 0.45);
  p.Fill(Hex(0xFFFFFF));
  cairo_move_to(cr, 54, 30);
  cairo_line_to(cr, 70, 30);
  p.Line(Hex(0xC9CFDD), 3);
}

void Ring(cairo_t* cr, double size, double width) {
  // Keeps the stroke 2 pixels clear of the image edge. For size 128 and width 10 the radius is 57,
  // and the line's outer edge lies at 62 of 64.
  AddCircle(cr, size / 2, size / 2, size / 2 - width / 2 - 2);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Rays(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 10, 128, 128, 128);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges, 30 degrees apart, widen from about 6 at radius 24 to about 20 at radius 126,
    // although their angle narrows. They are filled as one path, so a single radial gradient fades
    // them all out towards the rim.
    double a = i * kPi / 6, w = 0.13;
    cairo_move_to(cr, 128 + std::cos(a - w) * 24, 128 + std::sin(a - w) * 24);
    cairo_line_to(cr, 128 + std::cos(a - w * 0.6) * 126, 128 + std::sin(a - w * 0.6) * 126);
    cairo_line_to(cr, 128 + std::cos(a + w * 0.6) * 126, 128 + std::sin(a + w * 0.6) * 126);
    cairo_line_to(cr, 128 + std::cos(a + w) * 24, 128 + std::sin(a + w) * 24);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void ShakePhone(cairo_t* cr) {
  // The shake arcs come before the rotation, so they stay level while the phone drawn after it is
  // tilted. The two sides use the same span of 0.45 radians around 0 and around pi.
  Pen p{cr, kInk, 6};
  for (int side : {-1, 1}) {
    for (int i = 0; i < 2; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 128, 128, 86 + i * 24, side > 0 ? -0.45 : kPi - 0.45,
                side > 0 ? 0.45 : kPi + 0.45);
      p.Line(Hex(0xFF9B2E), 10);
    }
  }
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, -0.28);
  cairo_translate(cr, -128, -128);
  AddRoundedRect(cr, 84, 34, 88, 188, 20);
  p.Shade(Hex(0x4A5578));
  AddRoundedRect(cr, 94, 54, 68, 134, 8);
  p.Shade(Hex(0xA8E1FF));
  AddStar(cr, 128, 118, 24, 11, 5);
  Pen sp{cr, kInk, 3};
  sp.Shade(Hex(0xFFE45C));
  AddCircle(cr, 128, 204, 8);
  p.FillFlat(Hex(0xD7DCE8));
}

void Spinner(cairo_t* cr) {
  for (int i = 0; i < 8; ++i) {
    double a = -kPi / 2 + i * kPi / 4;
    // Going clockwise from the top, the dots grow from radius 8 to 17.8 and their opacity rises
    // from 0.25 to 0.95, which gives the ring a direction.
    double r = 8 + i * 1.4;
    AddCircle(cr, 64 + std::cos(a) * 44, 64 + std::sin(a) * 44, r);
    SetColor(cr, Hex(0xFFFFFF, 0.25 + i * 0.1));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3B2A48, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void White(cairo_t* cr) {
  SetColor(cr, Hex(0xFFFFFF));
  cairo_paint(cr);
}

void Sparkle(cairo_t* cr) {
  FillGlow(cr, 32, 32, 2, 30, {1, 1, 0.8}, 0.9);
  AddStar(cr, 32, 32, 30, 7, 4);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

}  // namespace

std::vector<UiImage> UiImages() {
  // The three builders differ in the sidecar: plain leaves it empty, board attaches the defaults,
  // and sliced adds a border to the defaults.
  auto plain = [](std::string name, int w, int h, std::function<void(cairo_t*)> paint) {
    return UiImage{"UI/" + name + ".png", w, h, std::move(paint), std::nullopt};
  };
  auto board = [](std::string name, int w, int h, std::function<void(cairo_t*)> paint) {
    // At the default 80 pixels per unit the fill is 7 units wide, the frame 7.5 and a slot 1.75,
    // so four slots side by side span the fill exactly.
    return UiImage{"UI/" + name + ".png", w, h, std::move(paint), Sidecar{}};
  };
  auto sliced = [](std::string name, int w, int h, std::array<int, 4> border,
                   std::function<void(cairo_t*)> paint) {
    Sidecar s;
    s.border = border;
    return UiImage{"UI/" + name + ".png", w, h, std::move(paint), s};
  };
  // A border has to enclose the painter's rounded corner. On Button Wide the corner starts at x =
  // 6 with radius 72 and ends at 78, within the border of 88.
  return {
      plain("Board Background", 1920, 1080, BoardBackground),
      board("Board Frame", 600, 600, BoardFrame),
      board("Board Fill", 560, 560, BoardFill),
      board("Slot", 140, 140, Slot),
      plain("Button Round", 256, 256, ButtonRound),
      sliced("Button Wide", 512, 192, {88, 88, 88, 88}, ButtonWide),
      sliced("Panel", 512, 512, {80, 80, 80, 80}, Panel),
      plain("Icon Plus", 256, 256, IconPlus),
      plain("Icon Minus", 256, 256, IconMinus),
      plain("Icon Times", 256, 256, IconTimes),
      plain("Icon Divide", 256, 256, IconDivide),
      plain("Difficulty Easy", 256, 256, [](cairo_t* cr) { Difficulty(cr, 1, Hex(0x4CC93A)); }),
      plain("Difficulty Medium", 256, 256, [](cairo_t* cr) { Difficulty(cr, 2, Hex(0xFF9B2E)); }),
      plain("Difficulty Hard", 256, 256, [](cairo_t* cr) { Difficulty(cr, 3, Hex(0xFF4545)); }),
      plain("Icon Back", 256, 256, IconBack),
      plain("Icon Home", 256, 256, IconHome),
      plain("Icon Check", 256, 256, IconCheck),
      plain("Icon Cross", 256, 256, IconCross),
      plain("Icon Palette", 256, 256, IconPalette),
      plain("Icon Settings", 256, 256, IconSettings),
      plain("Icon Sound", 256, 256, IconSound),
      plain("Icon Music", 256, 256, IconMusic),
      plain("Coin", 128, 128, Coin),
      sliced("Coin Bar", 384, 112, {56, 52, 56, 52}, CoinBar),
      plain("Medal Easy", 128, 128,
            [](cairo_t* cr) { Medal(cr, Hex(0xE09A5A), Hex(0xB0682E), Hex(0x4FB8FF)); }),
      plain("Medal Medium", 128, 128,
            [](cairo_t* cr) { Medal(cr, Hex(0xE8EDF5), Hex(0xA7B1C4), Hex(0x7ED957)); }),
      plain("Medal Hard", 128, 128,
            [](cairo_t* cr) { Medal(cr, Hex(0xFFD54A), Hex(0xE0A21A), Hex(0xFF4F7A)); }),
      plain("Hand", 160, 160, Hand),
      plain("Circle Small", 128, 128, [](cairo_t* cr) { Ring(cr, 128, 10); }),
      plain("Circle Big", 256, 256, [](cairo_t* cr) { Ring(cr, 256, 14); }),
      plain("Rays", 256, 256, Rays),
      plain("Shake Phone", 256, 256, ShakePhone),
      plain("Spinner", 128, 128, Spinner),
      plain("White", 8, 8, White),
      plain("Confetti", 64, 64, Sparkle),
  };
}

}  // namespace artgen
