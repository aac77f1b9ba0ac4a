/*
 * Draws cartoon objects, from cakes and houses to planets, as vector shapes on a cairo context
 * carried by a Pen. Each drawing is built around the origin, roughly 100 units out each way, with
 * y growing downward. A function lays a path on the context and hands it to a Pen call, which
 * paints it; the code counts on no path being left over before the next shape starts. Depth comes
 * only from call order, so parts behind are drawn first and later ones cover their ends. Colours
 * and style numbers come from the caller, and small helpers for flames, sprinkles and icing are
 * shared between the foods.
 */
#include <cmath>

#include "Subjects.h"

namespace artgen {

namespace {

const Color kWhite = Hex(0xFFFFFF);
const Color kGlass = Hex(0xBFEAFF);

// The teardrop runs from 14 * s above the given point to 5 * s below it, so y is near the base and
// not the middle.
void Flame(const Pen& p, double x, double y, double s) {
  cairo_new_sub_path(p.cr);
  cairo_move_to(p.cr, x, y - 14 * s);
  cairo_curve_to(p.cr, x + 8 * s, y - 4 * s, x + 7 * s, y + 4 * s, x, y + 5 * s);
  cairo_curve_to(p.cr, x - 7 * s, y + 4 * s, x - 8 * s, y - 4 * s, x, y - 14 * s);
  cairo_close_path(p.cr);
  // A copy of the pen takes the orange ink and thinner outline, which leaves the caller's pen
  // unchanged for its next shapes.
  Pen f = p;
  f.ink = Hex(0xF28A1E);
  f.width = p.width * 0.6;
  f.Fill(Hex(0xFFD23F));
}

// Scatters n short strokes whose centres lie in the given box. Nothing is clipped to the shape
// below, so the caller must pick a box that fits it. The fixed seed ties the layout to the
// arguments.
void Sprinkles(const Pen& p, double x0, double y0, double x1, double y1, int n, uint64_t seed) {
  Rng rng(seed);
  const Color cols[] = {Hex(0xFF5A8A), Hex(0x4FB8FF), Hex(0xFFE45C), Hex(0x7ED957), Hex(0xB58CFF)};
  for (int i = 0; i < n; ++i) {
    // The draws run in this order for each sprinkle, so swapping them or adding one shifts the
    // whole layout for a given seed. Half a turn is enough for the angle, because a stroke turned
    // by kPi looks the same.
    double x = rng.Range(x0, x1), y = rng.Range(y0, y1), a = rng.Range(0, kPi);
    cairo_move_to(p.cr, x - std::cos(a) * 4, y - std::sin(a) * 4);
    cairo_line_to(p.cr, x + std::cos(a) * 4, y + std::sin(a) * 4);
    p.Line(cols[i % 5], 3.2);
  }
}

// Fills a band of icing from y - 8 down to a wavy lower edge. Each of the n steps is half a
// hanging drip and half a shallow dip, so the edge ends exactly at x1.
void Drips(const Pen& p, double x0, double x1, double y, int n, const Color& c) {
  cairo_t* cr = p.cr;
  double step = (x1 - x0) / n;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y - 8);
  for (int i = 0; i < n; ++i) {
    double a = x0 + i * step;
    // This is the depth of the control points, not of the drip: the curve reaches three quarters
    // of it. Even drips hang 13.5 below y and odd ones 7.5.
    double len = (i % 2 ? 10 : 18);
    cairo_line_to(cr, a, y);
    cairo_curve_to(cr, a, y + len, a + step * 0.5, y + len, a + step * 0.5, y);
    cairo_curve_to(cr, a + step * 0.5, y + 4, a + step, y + 4, a + step, y);
  }
  cairo_line_to(cr, x1, y - 8);
  cairo_close_path(cr);
  p.Fill(c);
}

}  // namespace

// Stacks the tiers from the bottom up, with y as the top of the stack so far and w as the width of
// the next tier. Both are used after the loop to place the decorations.
void DrawCake(const Pen& p, const Color& icing, const Color& sponge, int tiers) {
  cairo_t* cr = p.cr;
  AddEllipse(cr, 0, 90, 96, 12);
  p.Shade(Hex(0xE6ECF5));
  // Zero or negative counts give one tier and large ones give three, so the loop always runs and y
  // and w stay in the range the decorations expect.
  tiers = std::max(1, std::min(3, tiers));
  double w = 170, y = 86;
  double tierH = tiers == 3 ? 42 : 52;
  for (int t = 0; t < tiers; ++t) {
    double top = y - tierH;
    AddRoundedRect(cr, -w / 2, top, w, tierH, 10);
    p.Shade(t % 2 ? Lighter(sponge, 0.2) : sponge);
    cairo_move_to(cr, -w / 2 + 6, top + tierH * 0.6);
    cairo_line_to(cr, w / 2 - 6, top + tierH * 0.6);
    p.Line(Hex(0xFFFFFF, 0.7), 4);
    Drips(p, -w / 2, w / 2, top + 12, 7, icing);
    y = top;
    // This also runs after the last tier, so w ends 44 less than the top tier's width. One tier
    // leaves w = 126 and y = 34, which puts the cherry at x = 71, inside the tier's half-width of
    // 85.
    w -= 44;
  }
  Sprinkles(p, -w / 2 - 10, y + 4, w / 2 + 10, y + 24, 10, 7 + tiers);
  int candles = tiers == 1 ? 3 : 2;
  for (int i = 0; i < candles; ++i) {
    // Centres the row on x = 0. Three candles land at -26, 0 and 26, two at -13 and 13; the 2.0
    // keeps the half that integer division would drop.
    double x = (i - (candles - 1) / 2.0) * 26;
    // The candle is 32 high but starts only 30 above the cake, so its foot overlaps the icing by 2
    // and no gap shows.
    AddRoundedRect(cr, x - 5, y - 30, 10, 32, 3);
    p.Shade(i % 2 ? Hex(0x7FD3FF) : Hex(0xFF8FB8));
    Flame(p, x, y - 38, 1.0);
  }
  AddCircle(cr, w / 2 + 8, y - 2, 9);
  p.Shade(Hex(0xFF3B5C));
}

void DrawCupcake(const Pen& p, const Color& frosting, const Color& wrapper) {
  cairo_t* cr = p.cr;
  AddPolygon(cr, {-60, 10, 60, 10, 44, 96, -44, 96});
  p.Shade(wrapper);
  for (int i = -2; i <= 2; ++i) {
    // The pleats fan in with the wrapper: the outer ones go from 44 at the top to 32 at the
    // bottom, while the sides go from 60 to 44. All five gather in one path and are stroked
    // together after the loop.
    cairo_move_to(cr, i * 22, 14);
    cairo_line_to(cr, i * 16, 92);
  }
  p.Line(Darker(wrapper, 0.2), 3);
  p.Union(frosting, [&] {
    AddEllipse(cr, 0, 6, 70, 24);
    AddEllipse(cr, 0, -18, 54, 22);
    AddEllipse(cr, 0, -40, 36, 18);
    AddEllipse(cr, 4, -56, 16, 14);
  });
  Sprinkles(p, -50, -40, 50, 10, 12, 11);
  AddCircle(cr, 4, -72, 13);
  p.Shade(Hex(0xFF3B5C));
  cairo_move_to(cr, 6, -84);
  cairo_curve_to(cr, 8, -92, 14, -96, 20, -98);
  p.InkLine(p.width);
}

// Colour a is the left scoop, b the right and c the top one. The icing in colour a comes after the
// scoops, to cover the line where they meet the cone.
void DrawIceCream(const Pen& p, const Color& a, const Color& b, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -44, -6);
  cairo_line_to(cr, 44, -6);
  cairo_line_to(cr, 4, 100);
  cairo_line_to(cr, -4, 100);
  cairo_close_path(cr);
  p.Shade(Hex(0xF2B66B));
  cairo_save(cr);
  AddPolygon(cr, {-44, -6, 44, -6, 0, 100});
  // The waffle lines overshoot the cone on purpose and this clip trims them. It must be undone by
  // the restore below before the scoops are drawn, or they would be cut to the cone as well.
  cairo_clip(cr);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, i * 20 - 40, -10);
    cairo_line_to(cr, i * 20 + 40, 110);
    cairo_move_to(cr, i * 20 + 40, -10);
    cairo_line_to(cr, i * 20 - 40, 110);
  }
  p.Line(Hex(0xC98A40), 3);
  cairo_restore(cr);
  AddCircle(cr, -26, -22, 30);
  p.Shade(a);
  AddCircle(cr, 26, -22, 30);
  p.Shade(b);
  AddCircle(cr, 0, -58, 32);
  p.Shade(c);
  Drips(p, -52, 52, -4, 6, a);
  AddCircle(cr, 0, -92, 10);
  p.Shade(Hex(0xFF3B5C));
  Sprinkles(p, -24, -80, 24, -44, 8, 5);
  AddEllipse(cr, -12, -70, 10, 6, -0.5);
  p.FillFlat(Hex(0xFFFFFF, 0.5));
}

// The fruit comes first and the bowl last, so the rim at y = 0 hides the undersides; the red
// fruit, for example, reaches down to y = 8.
void DrawFruitBowl(const Pen& p, const Color& bowl) {
  cairo_t* cr = p.cr;
  // Bananas behind.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -70, -10);
  cairo_curve_to(cr, -60, -60, 0, -90, 40, -72);
  cairo_curve_to(cr, 0, -66, -40, -40, -50, 0);
  cairo_close_path(cr);
  p.Shade(Hex(0xFFE14D));
  p.Union(Hex(0xA77BE0), [&] {
    const double g[][2] = {{36, -38}, {52, -36}, {44, -22}, {60, -22}, {30, -24}, {52, -8}};
    for (auto& q : g) AddCircle(cr, q[0], q[1], 11);
  });
  AddCircle(cr, -36, -22, 30);
  p.Shade(Hex(0xFF4D4D));
  cairo_move_to(cr, -36, -50);
  cairo_line_to(cr, -32, -64);
  p.InkLine(p.width * 1.2);
  AddEllipse(cr, -22, -62, 12, 6, -0.4);
  p.Fill(Hex(0x59C45A));
  AddCircle(cr, 14, -16, 28);
  p.Shade(Hex(0xFFA33A));
  AddCircle(cr, 14, -30, 3);
  p.FillFlat(Hex(0x8A5A2B));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -96, 0);
  cairo_line_to(cr, 96, 0);
  cairo_curve_to(cr, 90, 60, 50, 80, 0, 80);
  cairo_curve_to(cr, -50, 80, -90, 60, -96, 0);
  cairo_close_path(cr);
  p.Shade(bowl);
  AddRoundedRect(cr, -40, 76, 80, 16, 8);
  p.Shade(Darker(bowl, 0.1));
  for (int i = 0; i < 5; ++i) {
    AddCircle(cr, -60 + i * 30, 36, 7);
    p.FillFlat(Lighter(bowl, 0.5));
  }
  DrawFace(p, 0, 20, 36);
}

// The remainder of style by 3 picks the building: 2 is the mushroom, 1 the tall house and the rest
// the low one, negative remainders included. The mushroom ignores the wall colour.
void DrawHouse(const Pen& p, int style, const Color& wall, const Color& roof) {
  cairo_t* cr = p.cr;
  if (style % 3 == 2) {
    // A mushroom house.
    AddRoundedRect(cr, -50, -10, 100, 110, 30);
    p.Shade(Hex(0xFFF1DC));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -100, 0);
    cairo_curve_to(cr, -100, -100, 100, -100, 100, 0);
    cairo_curve_to(cr, 60, 14, -60, 14, -100, 0);
    cairo_close_path(cr);
    p.Shade(roof);
    const double spots[][3] = {
        {-50, -30, 14}, {0, -60, 16}, {50, -34, 12}, {-20, -14, 9}, {30, -10, 8}};
    for (auto& s : spots) {
      AddEllipse(cr, s[0], s[1], s[2] * 1.2, s[2]);
      p.Fill(kWhite);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -18, 100);
    cairo_line_to(cr, -18, 50);
    // With y pointing down, going from kPi to 2 * kPi passes over the top, so this joins the two
    // door posts with a round arch peaking at y = 32.
    cairo_arc(cr, 0, 50, 18, kPi, 2 * kPi);
    cairo_line_to(cr, 18, 100);
    cairo_close_path(cr);
    p.Shade(Hex(0xB5774A));
    AddCircle(cr, 10, 74, 3);
    p.FillFlat(Hex(0xFFD23F));
    AddCircle(cr, -34, 30, 10);
    p.Shade(kGlass);
    AddCircle(cr, 34, 30, 10);
    p.Shade(kGlass);
    return;
  }
  bool tall = style % 3 == 1;
  // Everything above the ground floor hangs from this value, while the wall always ends at y =
  // 100. The wall is therefore 150 high for the tall house and 110 for the low one.
  double top = tall ? -50 : -10;
  // Drawn before the roof, which covers the lower end of the chimney along its slope.
  AddRoundedRect(cr, 30, top - 70, 20, 50, 3);
  p.Shade(Hex(0xC86B4E));
  AddRoundedRect(cr, -74, top, 148, 100 - top, 6);
  p.Shade(wall);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -92, top + 6);
  cairo_line_to(cr, 0, top - 80);
  cairo_line_to(cr, 92, top + 6);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  p.Shade(roof);
  for (int i = 1; i < 4; ++i) {
    double y = top - 80 + i * 21;
    // Half the roof's width at this height: the roof spreads 92 over a drop of 86. The first row,
    // 21 below the ridge, gives about 22.5, and the 6 taken off next keeps the line inside the
    // edge.
    double hw = (y - (top - 80)) * 92 / 86;
    cairo_move_to(cr, -hw + 6, y);
    cairo_line_to(cr, hw - 6, y);
  }
  p.Line(Darker(roof, 0.2), 3);
  AddCircle(cr, 0, top - 30, 14);
  p.Shade(kGlass);
  AddRoundedRect(cr, -18, 36, 36, 64, 14);
  p.Shade(Hex(0xB5774A));
  AddCircle(cr, 10, 70, 3.5);
  p.FillFlat(Hex(0xFFD23F));
  auto window = [&](double x, double y) {
    AddRoundedRect(cr, x - 17, y - 17, 34, 34, 6);
    p.Shade(kGlass);
    cairo_move_to(cr, x, y - 17);
    cairo_line_to(cr, x, y + 17);
    cairo_move_to(cr, x - 17, y);
    cairo_line_to(cr, x + 17, y);
    p.InkLine(p.width * 0.7);
    AddRoundedRect(cr, x - 20, y + 17, 40, 9, 3);
    p.Shade(Hex(0xC48A52));
    for (int k = -1; k <= 1; ++k) {
      AddCircle(cr, x + k * 12, y + 15, 5);
      p.FillFlat(k == 0 ? Hex(0xFFE45C) : Hex(0xFF6FA0));
    }
  };
  window(-46, 50);
  window(46, 50);
  // The upper windows need the raised wall; their panes start at y = -29, above the low house's
  // wall top of -10.
  if (tall) {
    window(-46, -12);
    window(46, -12);
  }
}

// The roof is an open line that follows the gable a few units outside the wall, so a change to the
// wall's corners must be repeated in it.
void DrawBarn(const Pen& p, const Color& wall) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -90, 100);
  cairo_line_to(cr, -90, -20);
  cairo_line_to(cr, -60, -70);
  cairo_line_to(cr, 0, -96);
  cairo_line_to(cr, 60, -70);
  cairo_line_to(cr, 90, -20);
  cairo_line_to(cr, 90, 100);
  cairo_close_path(cr);
  p.Shade(wall);
  cairo_move_to(cr, -96, -16);
  cairo_line_to(cr, -62, -74);
  cairo_line_to(cr, 0, -102);
  cairo_line_to(cr, 62, -74);
  cairo_line_to(cr, 96, -16);
  Tube(p, 10, kWhite);
  AddRoundedRect(cr, -46, 20, 92, 80, 4);
  p.Shade(Darker(wall, 0.15));
  // Frame, diagonals and centre post form one path, so a single stroke gives the door's boards the
  // same colour and width.
  cairo_rectangle(cr, -46, 20, 92, 80);
  cairo_move_to(cr, -46, 20);
  cairo_line_to(cr, 46, 100);
  cairo_move_to(cr, 46, 20);
  cairo_line_to(cr, -46, 100);
  cairo_move_to(cr, 0, 20);
  cairo_line_to(cr, 0, 100);
  p.Line(kWhite, 7);
  AddRoundedRect(cr, -20, -50, 40, 36, 4);
  p.Shade(Hex(0xFFE9A8));
  cairo_move_to(cr, -20, -50);
  cairo_line_to(cr, 20, -14);
  cairo_move_to(cr, 20, -50);
  cairo_line_to(cr, -20, -14);
  p.Line(kWhite, 5);
}

// Antenna, arms and legs or wheels come before the body and head, which then cover their inner
// ends. Style 0 rolls on wheels, style 1 has a round body and style 2 a larger, higher head.
void DrawRobot(const Pen& p, int style, const Color& body, const Color& accent) {
  cairo_t* cr = p.cr;
  style %= 3;
  double headY = style == 2 ? -64 : -50;
  // Antenna.
  cairo_move_to(cr, 0, headY - 30);
  cairo_line_to(cr, 0, headY - 52);
  p.InkLine(p.width * 1.3);
  AddCircle(cr, 0, headY - 56, 9);
  p.Shade(Hex(0xFF5A5A));
  // Arms: one waves.
  cairo_move_to(cr, -50, 20);
  cairo_curve_to(cr, -76, 10, -84, -20, -80, -44);
  Tube(p, 14, Darker(body, 0.2));
  cairo_new_sub_path(cr);
  // The arc leaves out 0.4 * kPi around the direction of positive x, which makes an open claw
  // facing the head. The new sub-path stops cairo from joining the arc to an earlier point.
  cairo_arc(cr, -80, -52, 14, kPi * 0.2, kPi * 1.8);
  p.InkLine(p.width * 2.6);
  cairo_move_to(cr, 50, 20);
  cairo_curve_to(cr, 70, 30, 78, 50, 76, 62);
  Tube(p, 14, Darker(body, 0.2));
  AddCircle(cr, 76, 66, 12);
  p.Shade(accent);
  if (style == 0) {
    AddRoundedRect(cr, -56, 74, 112, 18, 9);
    p.Shade(Hex(0x6B6F85));
    for (int i = 0; i < 4; ++i) {
      AddCircle(cr, -42 + i * 28, 88, 12);
      p.Shade(Hex(0x45405A));
      AddCircle(cr, -42 + i * 28, 88, 4);
      p.FillFlat(Hex(0xD7DCE8));
    }
  } else {
    for (int side : {-1, 1}) {
      AddRoundedRect(cr, side * 24 - 10, 60, 20, 32, 6);
      p.Shade(Darker(body, 0.2));
      AddRoundedRect(cr, side * 24 - 18, 88, 36, 12, 6);
      p.Shade(accent);
    }
  }
  if (style == 1) {
    AddEllipse(cr, 0, 30, 56, 46);
  } else {
    AddRoundedRect(cr, -52, -10, 104, 84, 18);
  }
  p.Shade(body);
  AddRoundedRect(cr, -28, 8, 56, 36, 8);
  p.Shade(Hex(0xE6E9F2));
  const Color lights[] = {Hex(0xFF5A5A), Hex(0xFFD23F), Hex(0x7ED957)};
  for (int i = 0; i < 3; ++i) {
    AddCircle(cr, -14 + i * 14, 20, 5);
    p.FillFlat(lights[i]);
  }
  cairo_move_to(cr, -18, 34);
  cairo_line_to(cr, 18, 34);
  p.Line(Hex(0x9AA0B8), 4);
  double hw = style == 2 ? 62 : 54, hh = style == 2 ? 66 : 56;
  for (int side : {-1, 1}) {
    // Each ear is centred on the head's side edge, so the head drawn next hides its inner half and
    // 8 units stick out.
    AddRoundedRect(cr, side * hw - 8, headY - 10, 16, 26, 6);
    p.Shade(accent);
  }
  AddRoundedRect(cr, -hw, headY - hh / 2 - 8, hw * 2, hh, 20);
  p.Shade(body);
  AddRoundedRect(cr, -hw + 12, headY - hh / 2 + 2, hw * 2 - 24, hh - 20, 12);
  p.Shade(Hex(0x3F4A6B));
  // A second pen carries the bright ink for the eyes and mouth on the dark screen; the body keeps
  // using the original one.
  Pen face = p;
  face.ink = Hex(0x7FF0FF);
  for (int side : {-1, 1}) {
    AddCircle(cr, side * 18, headY - 10, 8);
    face.FillFlat(face.ink);
    AddCircle(cr, side * 18 - 3, headY - 13, 3);
    face.FillFlat(Hex(0xFFFFFF));
  }
  cairo_new_sub_path(cr);
  // Angles between 0 and kPi lie below the centre here, so this part of the circle is a smile.
  cairo_arc(cr, 0, headY - 2, 14, 0.2 * kPi, 0.8 * kPi);
  face.InkLine(p.width * 1.2);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 32, headY + 4, 7, 4);
    face.FillFlat(Hex(0xFF7FA0, 0.7));
  }
}

void DrawSnowman(const Pen& p, const Color& scarf) {
  cairo_t* cr = p.cr;
  Color snow = Hex(0xFFFFFF);
  // The snowballs get a softer blue ink through their own pen, while the hat, scarf and face keep
  // the caller's.
  Pen sp = p;
  sp.ink = Hex(0x7A8CC4);
  for (int side : {-1, 1}) {
    // The arms start at x = 36, inside the middle ball's radius of 38, so the ball drawn
    // afterwards hides where they begin.
    cairo_move_to(cr, side * 36, 0);
    cairo_line_to(cr, side * 86, -36);
    cairo_move_to(cr, side * 70, -25);
    cairo_line_to(cr, side * 78, -48);
    Tube(p, 6, Hex(0x9C6B3E));
  }
  AddCircle(cr, 0, 56, 48);
  sp.Shade(snow);
  AddCircle(cr, 0, -2, 38);
  sp.Shade(snow);
  for (int i = 0; i < 3; ++i) {
    // The extra 26 moves the last button to the lower ball. The buttons sit at -14, 4 and 48;
    // without it the third would be at 22, still on the middle ball.
    AddCircle(cr, 0, -14 + i * 18 + (i == 2 ? 26 : 0), 5);
    p.FillFlat(Hex(0x3F3A4D));
  }
  AddCircle(cr, 0, -56, 30);
  sp.Shade(snow);
  AddRoundedRect(cr, -30, -30, 60, 14, 7);
  p.Shade(scarf);
  AddRoundedRect(cr, 10, -22, 14, 36, 6);
  p.Shade(scarf);
  AddRoundedRect(cr, -34, -84, 68, 10, 5);
  p.Shade(Hex(0x3F3A4D));
  AddRoundedRect(cr, -22, -116, 44, 36, 6);
  p.Shade(Hex(0x3F3A4D));
  AddRoundedRect(cr, -22, -92, 44, 8, 0);
  p.FillFlat(scarf);
  DrawEye(p, -11, -62, 5);
  DrawEye(p, 11, -62, 5);
  AddPolygon(cr, {0, -54, 26, -48, 0, -46});
  p.Fill(Hex(0xFF8A2A));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -48, 12, 0.25 * kPi, 0.75 * kPi);
  p.InkLine(p.width * 0.8);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 18, -44, 6, 4);
    p.FillFlat(Hex(0xFF7FA0, 0.6));
  }
}

void DrawSandcastle(const Pen& p, const Color& flag) {
  cairo_t* cr = p.cr;
  Color sand = Hex(0xF6CF7E);
  // Draws one tower with its flag, from the given top down to y = 96. The pole goes first, so the
  // battlements cover its foot.
  auto tower = [&](double x, double w, double top) {
    cairo_move_to(cr, x, top - 34);
    cairo_line_to(cr, x, top - 8);
    p.InkLine(p.width);
    AddPolygon(cr, {x, top - 34, x + 22, top - 28, x, top - 22});
    p.Fill(flag);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w / 2, 96);
    cairo_line_to(cr, x - w / 2, top);
    for (int i = 0; i < 3; ++i) {
      // Each third of the width holds a tooth of w / 4 and then a gap of w / 12. For w = 60 at x =
      // 0 the teeth start at -30, -10 and 10, each 15 wide with 5 between.
      double cx = x - w / 2 + w * (i + 0.5) / 3;
      cairo_line_to(cr, cx - w / 6, top);
      cairo_line_to(cr, cx - w / 6, top - 10);
      cairo_line_to(cr, cx + w / 6 - w / 12, top - 10);
      cairo_line_to(cr, cx + w / 6 - w / 12, top);
    }
    cairo_line_to(cr, x + w / 2, top);
    cairo_line_to(cr, x + w / 2, 96);
    cairo_close_path(cr);
    p.Shade(sand);
    AddRoundedRect(cr, x - 7, top + 18, 14, 20, 7);
    p.FillFlat(Darker(sand, 0.35));
  };
  tower(-62, 52, -10);
  tower(62, 52, -10);
  // The order gives the depth: this wall overlaps the inner 14 units of both side towers, and the
  // middle tower then stands in front of the wall.
  AddRoundedRect(cr, -50, 10, 100, 86, 4);
  p.Shade(sand);
  tower(0, 60, -50);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -18, 96);
  cairo_line_to(cr, -18, 60);
  cairo_arc(cr, 0, 60, 18, kPi, 2 * kPi);
  cairo_line_to(cr, 18, 96);
  cairo_close_path(cr);
  p.Shade(Darker(sand, 0.3));
  AddStar(cr, -64, 60, 12, 5, 5);
  p.Fill(Hex(0xFF8A6B));
  AddCircle(cr, 66, 70, 7);
  p.Fill(Hex(0xFFE9F0));
  AddEllipse(cr, 0, 98, 110, 8);
  p.FillFlat(WithAlpha(Darker(sand, 0.2), 0.6));
}

void DrawMushroom(const Pen& p, const Color& cap) {
  cairo_t* cr = p.cr;
  AddRoundedRect(cr, -26, 0, 52, 100, 20);
  p.Shade(Hex(0xFFF1DC));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -90, 10);
  // The control points lie 100 above the rim but the curve rises only three quarters of that, so
  // the cap peaks at y = -65. The spots are placed to fit below it.
  cairo_curve_to(cr, -90, -90, 90, -90, 90, 10);
  cairo_curve_to(cr, 50, 24, -50, 24, -90, 10);
  cairo_close_path(cr);
  p.Shade(cap);
  const double spots[][3] = {{-46, -20, 13}, {0, -50, 15}, {44, -24, 12}, {-10, -6, 8}};
  for (auto& s : spots) {
    AddEllipse(cr, s[0], s[1], s[2] * 1.2, s[2]);
    p.Fill(kWhite);
  }
  Pen f = p;
  DrawFace(f, 0, 46, 26);
}

// The stem and leaves are common to all kinds and come first, so the flower head covers the stem's
// top. Kinds 0 and 1 use the given colour; the last form has fixed colours and ignores it.
void DrawBigFlower(const Pen& p, int kind, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 0, 100);
  cairo_curve_to(cr, 4, 60, -4, 20, 0, -20);
  Tube(p, 9, Hex(0x52B849));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 60);
  cairo_curve_to(cr, 20, 30, 50, 30, 60, 40);
  cairo_curve_to(cr, 50, 60, 20, 66, 0, 60);
  cairo_close_path(cr);
  p.Shade(Hex(0x6FD64F));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 80);
  cairo_curve_to(cr, -20, 50, -50, 50, -60, 60);
  cairo_curve_to(cr, -50, 80, -20, 86, 0, 80);
  cairo_close_path(cr);
  p.Shade(Hex(0x6FD64F));
  double cy = -44;
  switch (kind % 3) {
    case 0:
      for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        // The same angle places and turns the petal, so its long side points outward. Petals reach
        // from 8 to 56 units out, and the disc of radius 24 drawn next hides their inner ends.
        AddEllipse(cr, std::cos(a) * 32, cy + std::sin(a) * 32, 24, 12, a);
        p.Shade(c);
      }
      AddCircle(cr, 0, cy, 24);
      p.Shade(Hex(0xFFD23F));
      DrawFace(p, 0, cy - 2, 18);
      break;
    case 1:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, -40, cy - 30);
      cairo_line_to(cr, -20, cy - 10);
      cairo_line_to(cr, 0, cy - 44);
      cairo_line_to(cr, 20, cy - 10);
      cairo_line_to(cr, 40, cy - 30);
      cairo_curve_to(cr, 46, cy + 20, 30, cy + 36, 0, cy + 36);
      cairo_curve_to(cr, -30, cy + 36, -46, cy + 20, -40, cy - 30);
      cairo_close_path(cr);
      p.Shade(c);
      DrawFace(p, 0, cy + 8, 20);
      break;
    default:
      for (int i = 0; i < 14; ++i) {
        double a = i * 2 * kPi / 14;
        AddEllipse(cr, std::cos(a) * 44, cy + std::sin(a) * 44, 20, 9, a);
        p.Shade(Hex(0xFFCC2E));
      }
      AddCircle(cr, 0, cy, 32);
      p.Shade(Hex(0x9C5B2E));
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        // The seeds only collect in the path here and are filled together by the one call after
        // the loop.
        AddCircle(cr, std::cos(a) * 20, cy + std::sin(a) * 20, 3);
      }
      p.FillFlat(Hex(0x6E3D1E));
      DrawFace(p, 0, cy - 2, 20);
      break;
  }
}

void DrawGift(const Pen& p, const Color& box, const Color& ribbon) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 26, -58, 28, 18, side * 0.4);
    p.Shade(ribbon);
    AddEllipse(cr, side * 26, -58, 12, 7, side * 0.4);
    p.FillFlat(Darker(ribbon, 0.3));
  }
  AddRoundedRect(cr, -74, -10, 148, 110, 8);
  p.Shade(box);
  AddRoundedRect(cr, -84, -46, 168, 40, 8);
  p.Shade(Lighter(box, 0.1));
  // The ribbon runs from the top of the lid to the bottom of the box, so it must follow both and
  // come before the knot.
  cairo_rectangle(cr, -14, -46, 28, 146);
  p.Shade(ribbon);
  AddCircle(cr, 0, -52, 14);
  p.Shade(ribbon);
  for (int i = 0; i < 4; ++i) {
    // The index is split into column and row: 0 to 3 give (-50, 20), (40, 20), (-50, 64) and (40,
    // 64), all clear of the ribbon, which spans -14 to 14.
    AddCircle(cr, -50 + (i % 2) * 90, 20 + (i / 2) * 44, 8);
    p.FillFlat(Lighter(box, 0.4));
  }
}

void DrawPartyBalloon(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 0, 44);
  cairo_curve_to(cr, 20, 64, -20, 80, 6, 100);
  p.InkLine(p.width * 0.6);
  AddPolygon(cr, {-8, 48, 8, 48, 0, 38});
  p.Fill(c);
  // The balloon reaches down to y = 44 and so covers the knot's tip at 38 and the start of the
  // string.
  AddEllipse(cr, 0, -16, 50, 60);
  p.Shade(c);
  AddEllipse(cr, -18, -40, 10, 18, 0.4);
  p.FillFlat(Hex(0xFFFFFF, 0.6));
}

void DrawYarn(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  // The loose end starts inside the ball, about 58 from its centre with a radius of 66, so the
  // ball hides where it begins.
  cairo_move_to(cr, 50, 60);
  cairo_curve_to(cr, 80, 100, 100, 70, 100, 96);
  p.Line(c, 6);
  AddCircle(cr, 0, 30, 66);
  p.Shade(c);
  cairo_save(cr);
  AddCircle(cr, 0, 30, 66);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, -70, 30 + i * 18);
    // The start, control and end points use different spacings, so the strands bend differently
    // and look wound instead of parallel.
    cairo_curve_to(cr, -20, 10 + i * 22, 20, 60 + i * 14, 70, 30 + i * 20);
  }
  p.Line(Darker(c, 0.2), 4);
  cairo_restore(cr);
  // The clipped strands run right up to the edge and paint over the inner part of the outline, so
  // it is drawn again once the clip is gone.
  AddCircle(cr, 0, 30, 66);
  p.Outline();
}

void DrawBeachBall(const Pen& p) {
  cairo_t* cr = p.cr;
  const Color cols[] = {Hex(0xFF5A5A), Hex(0xFFFFFF), Hex(0x4FB8FF),
                        Hex(0xFFFFFF), Hex(0xFFD23F), Hex(0xFFFFFF)};
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    // Each wedge covers kPi / 3, so six close the circle. Starting from the centre gives the
    // straight sides; the rim is outlined once afterwards.
    cairo_arc(cr, 0, 0, 90, i * kPi / 3, (i + 1) * kPi / 3);
    cairo_close_path(cr);
    p.ShadeFlat(cols[i]);
  }
  AddCircle(cr, 0, 0, 90);
  p.Outline();
  AddCircle(cr, 0, 0, 14);
  p.Fill(Hex(0xFFFFFF));
  AddEllipse(cr, -40, -40, 20, 12, -0.7);
  p.FillFlat(Hex(0xFFFFFF, 0.5));
}

void DrawUmbrella(const Pen& p, const Color& a, const Color& b) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 0, -60);
  cairo_line_to(cr, 0, 100);
  Tube(p, 6, Hex(0xE6E9F2));
  const int panels = 5;
  const double top = -92, base = -34, half = 98;
  for (int i = 0; i < panels; ++i) {
    // Splits the width of 196 into panels of 39.2; the first runs from -98 to -58.8. The odd count
    // gives both outer panels colour a.
    double x0 = -half + i * 2 * half / panels, x1 = x0 + 2 * half / panels;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_curve_to(cr, x0 * 0.55, top, x0, top + 18, x0, base);
    cairo_curve_to(cr, x0 + 12, base - 12, x1 - 12, base - 12, x1, base);
    // This mirrors the left edge's curve with x1 in place of x0. Neighbouring panels thus share
    // exactly the same seam, and a change to one curve must be made in both.
    cairo_curve_to(cr, x1, top + 18, x1 * 0.55, top, 0, top);
    cairo_close_path(cr);
    p.Shade(i % 2 ? b : a);
  }
  AddCircle(cr, 0, top - 4, 6);
  p.Fill(a);
}

void DrawHayBale(const Pen& p) {
  cairo_t* cr = p.cr;
  AddRoundedRect(cr, -90, -40, 180, 140, 30);
  p.Shade(Hex(0xF7CF5E));
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, -70 + i * 28, -30);
    // The start, control and end points shift by the same 28 per strand, so the slight bend
    // repeats evenly across the bale.
    cairo_curve_to(cr, -74 + i * 28, 20, -66 + i * 28, 50, -70 + i * 28, 90);
  }
  p.Line(Hex(0xD9A93A), 4);
  for (double y : {0.0, 60.0}) {
    cairo_rectangle(cr, -90, y, 180, 10);
    p.FillFlat(Hex(0xC46B3A));
  }
}

void DrawEgg(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -90);
  cairo_curve_to(cr, 60, -90, 76, 20, 70, 50);
  cairo_curve_to(cr, 60, 100, -60, 100, -70, 50);
  cairo_curve_to(cr, -76, 20, -60, -90, 0, -90);
  cairo_close_path(cr);
  p.Shade(c);
  AddCircle(cr, -20, -10, 12);
  AddCircle(cr, 26, 20, 10);
  AddCircle(cr, -6, 50, 14);
  // One call fills the three spots gathered above, so they share the lighter colour and are
  // painted in one go.
  p.FillFlat(Lighter(c, 0.5));
}

void DrawVolcano(const Pen& p) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -110, 100);
  cairo_curve_to(cr, -60, 40, -40, -30, -26, -50);
  cairo_line_to(cr, 26, -50);
  cairo_curve_to(cr, 40, -30, 60, 40, 110, 100);
  cairo_close_path(cr);
  p.Shade(Hex(0xA0705A));
  cairo_new_sub_path(cr);
  // The lava starts 2 below the crater's edge and is slightly wider than it, 28 against 26 to each
  // side, so it seems to spill over the rim.
  cairo_move_to(cr, -28, -48);
  cairo_curve_to(cr, -20, -30, -30, -10, -18, 10);
  cairo_curve_to(cr, -10, 0, -6, -20, 0, -16);
  cairo_curve_to(cr, 6, -4, 12, 20, 20, 0);
  cairo_curve_to(cr, 18, -20, 26, -36, 28, -48);
  cairo_close_path(cr);
  p.Fill(Hex(0xFF7A3D));
  p.Union(Hex(0xE8E4F0), [&] {
    AddCircle(cr, -10, -70, 20);
    AddCircle(cr, 14, -86, 24);
    AddCircle(cr, -6, -104, 18);
  });
}

// The ring is drawn in two halves around the planet: the upper one first, so the disc hides its
// middle, and the lower one last, so it passes in front.
void DrawPlanet(const Pen& p, const Color& c, bool ring) {
  cairo_t* cr = p.cr;
  if (ring) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 96, kPi, 2 * kPi);
    // The transform is dropped before stroking, because cairo keeps the path but would otherwise
    // squash the line width by 0.3 as well. The ring becomes an ellipse of 96 by 28.8 with an even
    // band.
    cairo_restore(cr);
    // The wider ink stroke goes under the coloured one of 18, leaving a border of one pen width on
    // each side. The path is built again for the second stroke.
    p.Line(p.ink, 18 + 2 * p.width);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 96, kPi, 2 * kPi);
    cairo_restore(cr);
    p.Line(Hex(0xFFE39A), 18);
  }
  AddCircle(cr, 0, 0, 60);
  p.Shade(c);
  cairo_save(cr);
  AddCircle(cr, 0, 0, 60);
  cairo_clip(cr);
  cairo_move_to(cr, -70, -14);
  cairo_curve_to(cr, -20, -24, 20, -4, 70, -18);
  cairo_move_to(cr, -70, 22);
  cairo_curve_to(cr, -20, 12, 20, 32, 70, 18);
  p.Line(Lighter(c, 0.3), 10);
  cairo_restore(cr);
  if (ring) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.3);
    // Angles from 0 to kPi give the lower, front half. Radius, tilt and squash must match the back
    // half, or the two would not meet at the ends.
    cairo_arc(cr, 0, 0, 96, 0, kPi);
    cairo_restore(cr);
    p.Line(p.ink, 18 + 2 * p.width);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 96, 0, kPi);
    cairo_restore(cr);
    p.Line(Hex(0xFFE39A), 18);
  }
}

}  // namespace artgen
