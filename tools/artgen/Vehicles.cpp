/*
 * Draws vehicles, an astronaut and a kite as layered cartoon shapes. The drawings share one
 * convention: coordinates are centred on the origin, reach roughly 100 units each way with y
 * pointing down, and go to the context held by the caller's Pen, so position and scale come from
 * the transform already set there. Parts are painted back to front, and many joins are hidden only
 * because a later part covers them, so reordering blocks changes the picture. Small helpers supply
 * the repeated wheels, windows and faces.
 */
#include <cmath>

#include "Subjects.h"

namespace artgen {

namespace {

const Color kGlass = Hex(0xBFEAFF);
const Color kTyre = Hex(0x45405A);

void Wheel(const Pen& p, double x, double y, double r) {
  // Tyre, hub and cap are concentric discs sized from r, painted from the largest down. For r = 27
  // the hub has radius 13 and the cap about 4.3.
  AddCircle(p.cr, x, y, r);
  p.Shade(kTyre);
  AddCircle(p.cr, x, y, r * 0.48);
  p.Shade(Hex(0xE6E9F2));
  AddCircle(p.cr, x, y, r * 0.16);
  p.FillFlat(Hex(0x9AA0B8));
}

void Window(const Pen& p, double x, double y, double w, double h, double r) {
  AddRoundedRect(p.cr, x, y, w, h, r);
  p.Shade(kGlass);
  // The glare streak is placed by fractions of the window, and its width follows the shorter side,
  // so it fits wide and tall panes alike. A 32 by 36 bus window gets a streak 3.84 wide.
  cairo_move_to(p.cr, x + w * 0.25, y + h * 0.75);
  cairo_line_to(p.cr, x + w * 0.6, y + h * 0.2);
  p.Line(Hex(0xFFFFFF, 0.8), std::min(w, h) * 0.12);
}

void TinyFace(const Pen& p, double cx, double cy, double r, const Color& skin) {
  AddCircle(p.cr, cx, cy, r);
  p.Shade(skin);
  // The pen is copied because p is const and shared with the rest of the drawing. The thinner
  // line, 60% of the normal width, keeps the features from merging at this small size.
  Pen f = p;
  f.width = p.width * 0.6;
  DrawFace(f, cx, cy - r * 0.05, r * 0.75, {.eyeScale = 0.9});
}

}  // namespace

void DrawCar(const Pen& p, const Color& body) {
  cairo_t* cr = p.cr;
  // The cabin, panes and driver come first. The lower body, starting at y = 4, then covers the
  // cabin's bottom edge at 12 and the panes' at 8, so they appear to sink into it. The wheels
  // follow the bumper because they overlap it.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -62, 12);
  cairo_curve_to(cr, -52, -30, -40, -46, -10, -46);
  cairo_line_to(cr, 20, -46);
  cairo_curve_to(cr, 44, -46, 56, -20, 68, 12);
  cairo_close_path(cr);
  p.Shade(body);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -50, 8);
  cairo_curve_to(cr, -44, -20, -36, -34, -14, -34);
  cairo_line_to(cr, -4, -34);
  cairo_line_to(cr, -4, 8);
  cairo_close_path(cr);
  p.Shade(kGlass);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 6, 8);
  cairo_line_to(cr, 6, -34);
  cairo_line_to(cr, 18, -34);
  cairo_curve_to(cr, 36, -34, 46, -16, 54, 8);
  cairo_close_path(cr);
  p.Shade(kGlass);
  TinyFace(p, -24, -10, 14, Hex(0xFFD9B3));
  AddRoundedRect(cr, -96, 4, 192, 62, 26);
  p.Shade(body);
  cairo_move_to(cr, 0, 10);
  cairo_line_to(cr, 0, 56);
  p.Line(Darker(body, 0.3), p.width);
  AddRoundedRect(cr, 10, 20, 18, 6, 3);
  p.FillFlat(Darker(body, 0.3));
  AddEllipse(cr, 86, 24, 9, 11);
  p.Fill(Hex(0xFFF27A));
  AddRoundedRect(cr, -98, 20, 12, 16, 5);
  p.Fill(Hex(0xFF5A5A));
  AddRoundedRect(cr, -100, 50, 200, 12, 6);
  p.Shade(Hex(0xD7DCE8));
  Wheel(p, -52, 70, 27);
  Wheel(p, 54, 70, 27);
  AddEllipse(cr, -40, 10, 30, 6);
  p.FillFlat(Hex(0xFFFFFF, 0.35));
}

void DrawBus(const Pen& p, const Color& body) {
  cairo_t* cr = p.cr;
  AddRoundedRect(cr, -98, -66, 196, 136, 22);
  p.Shade(body);
  AddRoundedRect(cr, -98, 20, 196, 14, 0);
  p.FillFlat(Darker(body, 0.25));
  const Color skins[] = {Hex(0xFFD9B3), Hex(0xE0A878), Hex(0xFFE6CC), Hex(0xB9805A)};
  for (int i = 0; i < 4; ++i) {
    // Windows are 32 wide with gaps of 8, at x = -88, -48, -8 and 32. The last one ends at 64,
    // which leaves 8 before the door at 72. The second window stays empty.
    double x = -88 + i * 40;
    Window(p, x, -54, 32, 36, 8);
    if (i != 1) TinyFace(p, x + 16, -30, 10, skins[i]);
  }
  AddRoundedRect(cr, 72, -54, 20, 98, 6);
  p.Shade(kGlass);
  cairo_move_to(cr, 82, -54);
  cairo_line_to(cr, 82, 44);
  p.InkLine(p.width * 0.7);
  AddEllipse(cr, 92, 46, 6, 8);
  p.Fill(Hex(0xFFF27A));
  AddRoundedRect(cr, -100, 56, 200, 12, 6);
  p.Shade(Hex(0xD7DCE8));
  Wheel(p, -56, 72, 24);
  Wheel(p, 52, 72, 24);
}

void DrawFireTruck(const Pen& p) {
  cairo_t* cr = p.cr;
  Color red = Hex(0xFF4747);
  AddRoundedRect(cr, -98, -30, 130, 96, 12);
  p.Shade(red);
  cairo_new_sub_path(cr);
  // The cab starts at x = 30 while the rear box runs to 32, so the small overlap closes the seam
  // between them.
  cairo_move_to(cr, 30, 66);
  cairo_line_to(cr, 30, -56);
  cairo_line_to(cr, 64, -56);
  cairo_curve_to(cr, 80, -56, 86, -40, 92, -10);
  cairo_line_to(cr, 98, 20);
  cairo_line_to(cr, 98, 66);
  cairo_close_path(cr);
  p.Shade(red);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 42, -10);
  cairo_line_to(cr, 42, -44);
  cairo_line_to(cr, 62, -44);
  cairo_curve_to(cr, 72, -44, 78, -30, 82, -10);
  cairo_close_path(cr);
  p.Shade(kGlass);
  AddRoundedRect(cr, 44, -76, 24, 16, 6);
  p.Shade(Hex(0x4FA8FF));
  // Ladder on the roof.
  cairo_move_to(cr, -100, -44);
  cairo_line_to(cr, 20, -44);
  cairo_move_to(cr, -100, -58);
  cairo_line_to(cr, 20, -58);
  Tube(p, 5, Hex(0xE6E9F2));
  // Rungs run between the two rails at y = -58 and -44. They start at x = -94 and step by 18 to
  // 14, which keeps them within the rails from -100 to 20.
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, -94 + i * 18, -58);
    cairo_line_to(cr, -94 + i * 18, -44);
  }
  p.Line(Hex(0xE6E9F2), 4);
  AddRoundedRect(cr, -98, 10, 130, 12, 0);
  p.FillFlat(Hex(0xFFFFFF));
  AddCircle(cr, -40, -6, 14);
  p.Shade(Hex(0xFFD23F));
  AddCircle(cr, -40, -6, 6);
  p.FillFlat(Hex(0xB08A1A));
  AddEllipse(cr, 94, 34, 5, 8);
  p.Fill(Hex(0xFFF27A));
  AddRoundedRect(cr, -100, 58, 200, 12, 6);
  p.Shade(Hex(0xD7DCE8));
  Wheel(p, -64, 72, 22);
  Wheel(p, -10, 72, 22);
  Wheel(p, 62, 72, 22);
}

void DrawIceCreamVan(const Pen& p) {
  cairo_t* cr = p.cr;
  Color body = Hex(0xFFB8D9), mint = Hex(0x8FE3CF);
  // The big cone on the roof.
  AddPolygon(cr, {-30, -44, 0, 0, 30, -44});
  p.Shade(Hex(0xF2B66B));
  AddCircle(cr, -12, -56, 18);
  p.Shade(Hex(0xFFF0C2));
  AddCircle(cr, 12, -56, 18);
  p.Shade(Hex(0xFF8FB8));
  AddCircle(cr, 0, -76, 16);
  p.Shade(Hex(0x9B6B4A));
  AddCircle(cr, 0, -96, 6);
  p.Fill(Hex(0xFF4A5E));
  AddRoundedRect(cr, -98, -34, 150, 100, 16);
  p.Shade(body);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 50, 66);
  cairo_line_to(cr, 50, -20);
  cairo_line_to(cr, 74, -20);
  cairo_curve_to(cr, 86, -20, 92, -6, 98, 14);
  cairo_line_to(cr, 98, 66);
  cairo_close_path(cr);
  p.Shade(mint);
  AddPolygon(cr, {60, 16, 60, -10, 76, -10, 86, 16});
  p.Shade(kGlass);
  Window(p, -82, -14, 100, 40, 8);
  // Each awning strip is 22 wide with a rounded lower end. For i = 0 the right side goes down to
  // (-64, -14), where the arc around (-75, -14) with radius 11 starts; it swings below to (-86,
  // -14), and closing the path draws the left side.
  for (int i = 0; i < 5; ++i) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -86 + i * 22, -24);
    cairo_line_to(cr, -64 + i * 22, -24);
    cairo_line_to(cr, -64 + i * 22, -14);
    cairo_arc(cr, -75 + i * 22, -14, 11, 0, kPi);
    cairo_close_path(cr);
    p.Fill(i % 2 ? Hex(0xFFFFFF) : Hex(0xFF6FA0));
  }
  for (int i = 0; i < 6; ++i) {
    AddCircle(cr, -80 + i * 22, 44, 5);
    p.FillFlat(i % 2 ? mint : Hex(0xFFF27A));
  }
  AddRoundedRect(cr, -100, 56, 200, 12, 6);
  p.Shade(Hex(0xD7DCE8));
  Wheel(p, -56, 72, 24);
  Wheel(p, 60, 72, 24);
}

void DrawTractor(const Pen& p, const Color& body) {
  cairo_t* cr = p.cr;
  // The exhaust ends at y = -10, on the top edge of the bonnet, which is drawn after it and covers
  // its foot. The cab then hides the bonnet's rear end.
  cairo_move_to(cr, 40, -10);
  cairo_line_to(cr, 40, -60);
  Tube(p, 10, Hex(0x6B6F85));
  AddRoundedRect(cr, -10, -10, 100, 60, 14);
  p.Shade(body);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -80, 40);
  cairo_line_to(cr, -80, -80);
  cairo_line_to(cr, -10, -80);
  cairo_line_to(cr, -4, 40);
  cairo_close_path(cr);
  p.Shade(body);
  Window(p, -68, -68, 52, 52, 8);
  TinyFace(p, -42, -40, 15, Hex(0xFFD9B3));
  AddRoundedRect(cr, -90, -90, 92, 14, 7);
  p.Shade(Darker(body, 0.2));
  for (int i = 0; i < 3; ++i) {
    AddRoundedRect(cr, 20 + i * 20, 4, 12, 30, 4);
    p.FillFlat(Darker(body, 0.2));
  }
  // Drawn by hand because this wheel has tread marks: twelve short lines from 78% of the radius to
  // its edge, 30 degrees apart, stroked as one path. Its lowest point is 54 + 46 = 100, the same
  // as the front wheel's 74 + 26.
  double r = 46;
  AddCircle(cr, -48, 54, r);
  p.Shade(kTyre);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    cairo_move_to(cr, -48 + std::cos(a) * r * 0.78, 54 + std::sin(a) * r * 0.78);
    cairo_line_to(cr, -48 + std::cos(a) * r, 54 + std::sin(a) * r);
  }
  p.Line(Hex(0x2E2A3D), 6);
  AddCircle(cr, -48, 54, r * 0.45);
  p.Shade(Hex(0xFFD23F));
  Wheel(p, 66, 74, 26);
  AddCircle(cr, 66, 74, 12);
  p.Shade(Hex(0xFFD23F));
}

void DrawLocomotive(const Pen& p, const Color& body, const Color& trim) {
  cairo_t* cr = p.cr;
  // The funnel's foot lies on the boiler's top edge at y = -40, so the boiler is painted over it.
  // The cab comes later still and covers the boiler's rear end.
  AddPolygon(cr, {40, -40, 34, -86, 70, -86, 62, -40});
  p.Shade(Hex(0x4A4560));
  AddRoundedRect(cr, 28, -96, 48, 14, 6);
  p.Shade(trim);
  AddRoundedRect(cr, -40, -40, 130, 80, 34);
  p.Shade(body);
  for (int i = 0; i < 2; ++i) {
    AddRoundedRect(cr, -20 + i * 40, -40, 10, 80, 0);
    p.FillFlat(trim);
  }
  AddEllipse(cr, 4, -46, 16, 12);
  p.Shade(trim);
  AddRoundedRect(cr, -98, -70, 66, 110, 10);
  p.Shade(body);
  AddRoundedRect(cr, -106, -84, 82, 18, 8);
  p.Shade(trim);
  Window(p, -86, -56, 42, 36, 8);
  TinyFace(p, -64, -34, 13, Hex(0xFFD9B3));
  AddCircle(cr, 90, 0, 12);
  p.Fill(Hex(0xFFF27A));
  AddPolygon(cr, {80, 40, 104, 70, 70, 70});
  p.Shade(trim);
  AddRoundedRect(cr, -104, 36, 196, 16, 8);
  p.Shade(Hex(0x4A4560));
  AddCircle(cr, -62, 66, 32);
  p.Shade(trim);
  AddCircle(cr, -62, 66, 14);
  p.FillFlat(Hex(0xFFFFFF, 0.6));
  Wheel(p, 10, 76, 22);
  Wheel(p, 60, 76, 22);
  // The connecting rod comes last, since it lies in front of the wheels. It runs from the centre
  // of the big wheel to that of the front one.
  cairo_move_to(cr, -62, 66);
  cairo_line_to(cr, 60, 76);
  p.Line(Hex(0xD7DCE8), 6);
}

void DrawWagon(const Pen& p, const Color& body, int cargo) {
  cairo_t* cr = p.cr;
  // The remainder makes any non-negative cargo number usable: 5 gives the logs, 7 the crates. A
  // negative number that is not a multiple of 4 has a negative remainder and also gives the
  // crates. The load is painted before the chassis, which covers its lower edge where they
  // overlap.
  switch (cargo % 4) {
    case 0:
      AddRoundedRect(cr, -88, -70, 176, 110, 14);
      p.Shade(body);
      AddRoundedRect(cr, -96, -82, 192, 18, 9);
      p.Shade(Darker(body, 0.25));
      for (int i = 0; i < 3; ++i) {
        Window(p, -76 + i * 54, -52, 44, 40, 10);
        TinyFace(p, -54 + i * 54, -30, 12,
                 i == 1 ? Hex(0xE0A878) : (i == 0 ? Hex(0xFFD9B3) : Hex(0xFFE6CC)));
      }
      break;
    case 1:
      for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 4 - row; ++i) {
          // Stacks rows of 4, 3 and 2 logs. Each row starts 20 further right, half the spacing of
          // 40, so a log rests over the gap between two below it: row 1 starts at x = -40, between
          // -60 and -20.
          double x = -60 + row * 20 + i * 40, y = 0 - row * 32;
          AddCircle(cr, x, y, 18);
          p.Shade(Hex(0xC48A52));
          AddCircle(cr, x, y, 8);
          p.FillFlat(Hex(0xE8C39E));
        }
      }
      break;
    // The braces give the arrays their own scope; without them the jump to default would cross
    // their initialisation, which C++ does not allow.
    case 2: {
      const Color balls[] = {Hex(0xFF5A5A), Hex(0x4FB8FF), Hex(0xFFD23F), Hex(0x7ED957),
                             Hex(0xB58CFF)};
      const double pos[][2] = {{-56, -4},  {-16, -8}, {26, -4}, {64, -6},
                               {-36, -40}, {6, -42},  {46, -40}};
      for (int i = 0; i < 7; ++i) {
        AddCircle(cr, pos[i][0], pos[i][1], 22);
        p.Shade(balls[i % 5]);
        AddCircle(cr, pos[i][0] - 7, pos[i][1] - 8, 6);
        p.FillFlat(Hex(0xFFFFFF, 0.7));
      }
      break;
    }
    default:
      for (int i = 0; i < 3; ++i) {
        // The top is set to 20 - h so that all crates stand on y = 20 whatever their height. The
        // middle one is 76 high and starts at -56, the others are 50 high and start at -30.
        double x = -80 + i * 56, h = 50 + (i % 2) * 26;
        AddRoundedRect(cr, x, 20 - h, 50, h, 6);
        p.Shade(i == 1 ? Hex(0xF2C57C) : Hex(0xE0A868));
        cairo_move_to(cr, x + 6, 26 - h);
        cairo_line_to(cr, x + 44, 14);
        cairo_move_to(cr, x + 44, 26 - h);
        cairo_line_to(cr, x + 6, 14);
        p.Line(Hex(0xB07A46), 4);
      }
      break;
  }
  AddRoundedRect(cr, -96, 20, 192, 36, 10);
  p.Shade(body);
  AddRoundedRect(cr, -96, 30, 192, 8, 0);
  p.FillFlat(Lighter(body, 0.4));
  Wheel(p, -52, 70, 22);
  Wheel(p, 52, 70, 22);
}

void DrawRocket(const Pen& p, const Color& body, const Color& fins) {
  cairo_t* cr = p.cr;
  // Flame and side fins are painted before the hull so that it covers the ends that reach behind
  // it.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -22, 58);
  cairo_curve_to(cr, -30, 80, -10, 100, 0, 112);
  cairo_curve_to(cr, 10, 100, 30, 80, 22, 58);
  cairo_close_path(cr);
  p.ShadeFlat(Hex(0xFF8A2A));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -12, 58);
  cairo_curve_to(cr, -16, 74, -4, 88, 0, 96);
  cairo_curve_to(cr, 4, 88, 16, 74, 12, 58);
  cairo_close_path(cr);
  p.FillFlat(Hex(0xFFE45C));
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, side * 26, 10);
    cairo_curve_to(cr, side * 52, 30, side * 58, 50, side * 56, 74);
    cairo_line_to(cr, side * 24, 54);
    cairo_close_path(cr);
    p.Shade(fins);
  }
  auto hull = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -100);
    cairo_curve_to(cr, 40, -70, 40, 20, 26, 60);
    cairo_line_to(cr, -26, 60);
    cairo_curve_to(cr, -40, 20, -40, -70, 0, -100);
    cairo_close_path(cr);
  };
  hull();
  p.Shade(body);
  // The nose colour and the band are plain boxes wider than the rocket, and the clip trims them to
  // the hull's curve. They also paint over the inner half of the hull's outline, so it is drawn
  // again once the restore has removed the clip.
  cairo_save(cr);
  hull();
  cairo_clip(cr);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -40, -60);
  cairo_line_to(cr, 40, -60);
  cairo_line_to(cr, 40, -120);
  cairo_line_to(cr, -40, -120);
  cairo_close_path(cr);
  p.Fill(fins);
  AddRoundedRect(cr, -40, 36, 80, 10, 0);
  p.Fill(fins);
  cairo_restore(cr);
  hull();
  p.Outline();
  AddCircle(cr, 0, -22, 20);
  p.Fill(Hex(0xD7DCE8));
  AddCircle(cr, 0, -22, 13);
  p.Shade(kGlass);
  AddEllipse(cr, -4, -27, 5, 4, -0.5);
  p.FillFlat(Hex(0xFFFFFF, 0.9));
  cairo_move_to(cr, 0, 60);
  cairo_line_to(cr, 0, 92);
  p.Line(fins, p.width * 2);
}

void DrawUfo(const Pen& p, const Color& body) {
  cairo_t* cr = p.cr;
  // The beam goes first, behind everything else, and fades from 55% opaque at y = 30 to nothing at
  // 110, so its lower edge does not show.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -40, 30);
  cairo_line_to(cr, -80, 110);
  cairo_line_to(cr, 80, 110);
  cairo_line_to(cr, 40, 30);
  cairo_close_path(cr);
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, 30, 0, 110);
  cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 0.6, 0.55);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 0.6, 0.0);
  cairo_set_source(cr, beam);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
  // The little pilot.
  AddEllipse(cr, 0, -30, 28, 26);
  p.Shade(Hex(0x8BE36B));
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 10, -52);
    cairo_line_to(cr, side * 20, -72);
    p.InkLine(p.width);
    AddCircle(cr, side * 20, -74, 5);
    p.Fill(Hex(0xFF6FAE));
  }
  DrawFace(p, 0, -34, 18, {.eyeScale = 1.4});
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 52, kPi, 2 * kPi);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xBFEAFF, 0.45));
  cairo_fill_preserve(cr);
  p.Outline();
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 42, kPi * 1.15, kPi * 1.4);
  p.Line(Hex(0xFFFFFF, 0.9), 5);
  AddEllipse(cr, 0, 10, 98, 28);
  p.Shade(body);
  AddEllipse(cr, 0, 24, 50, 12);
  p.Shade(Darker(body, 0.25));
  for (int i = 0; i < 7; ++i) {
    double x = -72 + i * 24;
    // The cosine makes the row of lights sag like the saucer's front rim: the middle light at x =
    // 0 sits at y = 18, the outer ones at x = -72 and 72 at about 13.2.
    double y = 10 + 8 * std::cos((x / 98) * kPi / 2);
    AddCircle(cr, x, y, 6);
    p.Fill(i % 2 ? Hex(0xFFE45C) : Hex(0xFF6FAE));
  }
}

void DrawAstronaut(const Pen& p, const Color& suitTrim) {
  cairo_t* cr = p.cr;
  Color suit = Hex(0xF4F6FB);
  // The backpack goes first, then legs and torso, so only its edges show. The helmet follows the
  // arms and covers the top of the torso.
  AddRoundedRect(cr, -50, -20, 100, 90, 24);
  p.Shade(Hex(0xC9CFDD));
  for (int side : {-1, 1}) {
    AddRoundedRect(cr, side * 26 - 18, 60, 36, 40, 14);
    p.Shade(suit);
    AddRoundedRect(cr, side * 26 - 20, 84, 40, 16, 8);
    p.Shade(suitTrim);
  }
  AddRoundedRect(cr, -42, -6, 84, 80, 28);
  p.Shade(suit);
  AddRoundedRect(cr, -22, 14, 44, 30, 8);
  p.Shade(Hex(0xD7DCE8));
  for (int i = 0; i < 3; ++i) {
    AddCircle(cr, -10 + i * 10, 29, 4);
    p.FillFlat(i == 0 ? Hex(0xFF5A5A) : (i == 1 ? Hex(0xFFD23F) : Hex(0x4FB8FF)));
  }
  cairo_move_to(cr, -40, 10);
  cairo_curve_to(cr, -70, 0, -76, -30, -70, -50);
  Tube(p, 22, suit);
  AddCircle(cr, -70, -56, 13);
  p.Shade(suitTrim);
  cairo_move_to(cr, 40, 10);
  cairo_curve_to(cr, 64, 20, 74, 40, 72, 56);
  Tube(p, 22, suit);
  AddCircle(cr, 72, 60, 13);
  p.Shade(suitTrim);
  AddCircle(cr, 0, -50, 52);
  p.Shade(suit);
  AddRoundedRect(cr, -38, -80, 76, 60, 26);
  p.Shade(Hex(0xFFD9B3));
  DrawFace(p, 0, -54, 24);
  // The visor outline is added a second time to lay a 25% tint over the finished face. The fill
  // keeps the path for the outline that follows.
  AddRoundedRect(cr, -38, -80, 76, 60, 26);
  SetColor(cr, Hex(0xBFEAFF, 0.25));
  cairo_fill_preserve(cr);
  p.Outline();
  cairo_move_to(cr, -26, -68);
  cairo_curve_to(cr, -20, -74, -10, -76, 0, -76);
  p.Line(Hex(0xFFFFFF, 0.9), 5);
  AddCircle(cr, 0, -106, 6);
  p.Fill(suitTrim);
}

void DrawBalloon(const Pen& p, const Color& a, const Color& b) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 40, 24);
    cairo_line_to(cr, side * 22, 64);
  }
  p.InkLine(p.width * 0.8);
  AddRoundedRect(cr, -26, 62, 52, 36, 8);
  p.Shade(Hex(0xC48A52));
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -26, 72 + i * 9);
    cairo_line_to(cr, 26, 72 + i * 9);
  }
  p.Line(Hex(0x9C6B3E), 2.5);
  auto env = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -100);
    cairo_curve_to(cr, 60, -100, 86, -60, 80, -24);
    cairo_curve_to(cr, 74, 6, 40, 22, 24, 36);
    cairo_line_to(cr, -24, 36);
    cairo_curve_to(cr, -40, 22, -74, 6, -80, -24);
    cairo_curve_to(cr, -86, -60, -60, -100, 0, -100);
    cairo_close_path(cr);
  };
  env();
  p.Shade(a);
  // The stripes run from y = -110 to 40, past both ends of the envelope, and the clip trims them.
  // At the top they are 24 wide with gaps between them; at the bottom they narrow to 12 and meet
  // at x = -6 and 6. The envelope's outline is redrawn because they cover part of it.
  cairo_save(cr);
  env();
  cairo_clip(cr);
  for (int i = -2; i <= 2; i += 2) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, i * 17 - 12, -110);
    cairo_curve_to(cr, i * 30 - 16, -40, i * 14 - 8, 10, i * 6 - 6, 40);
    cairo_line_to(cr, i * 6 + 6, 40);
    cairo_curve_to(cr, i * 14 + 8, 10, i * 30 + 16, -40, i * 17 + 12, -110);
    cairo_close_path(cr);
    p.Shade(b);
  }
  cairo_restore(cr);
  env();
  p.Outline();
  AddRoundedRect(cr, -26, 32, 52, 10, 5);
  p.Shade(Hex(0xC48A52));
  AddEllipse(cr, -40, -62, 10, 20, 0.5);
  p.FillFlat(Hex(0xFFFFFF, 0.35));
}

void DrawPlane(const Pen& p, const Color& body) {
  cairo_t* cr = p.cr;
  Color wing = Lighter(body, 0.2);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -80, -4);
  cairo_line_to(cr, -100, -56);
  cairo_line_to(cr, -76, -56);
  cairo_line_to(cr, -50, -10);
  cairo_close_path(cr);
  p.Shade(Hex(0xFF5A5A));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -96, -10);
  cairo_curve_to(cr, -60, -40, 60, -36, 84, -10);
  cairo_curve_to(cr, 92, 0, 92, 20, 80, 26);
  cairo_curve_to(cr, 40, 40, -60, 30, -96, 4);
  cairo_close_path(cr);
  p.Shade(body);
  // This canopy is not see-through like the dome in DrawUfo, so the pilot is painted after the
  // glass. The arc from pi to 2 pi is the upper half, since y points down.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 10, -22, 22, kPi, 2 * kPi);
  cairo_close_path(cr);
  p.Shade(kGlass);
  TinyFace(p, 10, -26, 11, Hex(0xFFD9B3));
  AddEllipse(cr, -84, -6, 24, 8);
  p.Shade(wing);
  AddEllipse(cr, -8, 14, 50, 13, 0.12);
  p.Shade(wing);
  AddCircle(cr, 92, 8, 9);
  p.Fill(Hex(0xFFD23F));
  AddEllipse(cr, 98, 8, 6, 38);
  p.Fill(Hex(0xD7DCE8, 0.9));
  for (int i = 0; i < 3; ++i) {
    AddCircle(cr, 44 - i * 20, 4, 5);
    p.Fill(kGlass);
  }
  cairo_move_to(cr, 30, 30);
  cairo_line_to(cr, 36, 54);
  p.InkLine(p.width);
  Wheel(p, 36, 60, 10);
}

void DrawKite(const Pen& p, const Color& a, const Color& b) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 0, 40);
  cairo_curve_to(cr, -30, 70, 20, 80, -10, 110);
  p.InkLine(p.width * 0.8);
  const double bows[][2] = {{-12, 58}, {2, 78}, {-6, 98}};
  for (int i = 0; i < 3; ++i) {
    double x = bows[i][0], y = bows[i][1];
    AddPolygon(cr, {x, y, x - 12, y - 8, x - 12, y + 8});
    AddPolygon(cr, {x, y, x + 12, y - 8, x + 12, y + 8});
    p.Fill(i % 2 ? a : b);
  }
  const double top[] = {0, -90}, right[] = {64, -24}, bottom[] = {0, 40}, left[] = {-64, -24};
  const double centre[] = {0, -30};
  // Each entry names two neighbouring corners, and the loop joins them to the centre as a
  // triangle. Entry 0 is top, right and centre in colour b, entry 1 is right, bottom and centre in
  // a, so adjoining panels differ in colour.
  const double* quads[4][2] = {{top, right}, {right, bottom}, {bottom, left}, {left, top}};
  for (int i = 0; i < 4; ++i) {
    AddPolygon(
        cr, {centre[0], centre[1], quads[i][0][0], quads[i][0][1], quads[i][1][0], quads[i][1][1]});
    p.Shade(i % 2 ? a : b);
  }
  cairo_move_to(cr, 0, -90);
  cairo_line_to(cr, 0, 40);
  cairo_move_to(cr, -64, -24);
  cairo_line_to(cr, 64, -24);
  p.Line(Hex(0xFFFFFF, 0.8), 3);
  AddCircle(cr, 0, -30, 24);
  p.Fill(Hex(0xFFFFFF));
  Pen f = p;
  f.width = p.width * 0.8;
  DrawFace(f, 0, -34, 22);
}

void DrawSailboat(const Pen& p, const Color& hull, const Color& sail) {
  cairo_t* cr = p.cr;
  // The mast goes first and runs down to y = 40, so the hull, whose deck is at 30, covers its
  // foot. The sails keep to x = 8 and -8, which leaves the 6-wide mast visible between them.
  cairo_move_to(cr, 0, 40);
  cairo_line_to(cr, 0, -96);
  Tube(p, 6, Hex(0xB07A46));
  AddPolygon(cr, {0, -96, 30, -88, 0, -80});
  p.Fill(Hex(0xFF5A5A));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 8, -84);
  cairo_curve_to(cr, 50, -50, 76, -10, 80, 24);
  cairo_line_to(cr, 8, 24);
  cairo_close_path(cr);
  p.Shade(sail);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -8, -70);
  cairo_curve_to(cr, -36, -40, -54, -6, -60, 24);
  cairo_line_to(cr, -8, 24);
  cairo_close_path(cr);
  p.Shade(Lighter(sail, 0.5));
  cairo_move_to(cr, 12, -40);
  cairo_line_to(cr, 60, -10);
  p.Line(Darker(sail, 0.15), 6);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -94, 30);
  cairo_line_to(cr, 96, 30);
  cairo_curve_to(cr, 84, 60, 60, 70, 40, 70);
  cairo_line_to(cr, -50, 70);
  cairo_curve_to(cr, -70, 70, -84, 56, -94, 30);
  cairo_close_path(cr);
  p.Shade(hull);
  AddRoundedRect(cr, -84, 38, 172, 8, 4);
  p.FillFlat(Hex(0xFFFFFF));
  for (int i = 0; i < 3; ++i) {
    AddCircle(cr, -40 + i * 36, 56, 6);
    p.Fill(kGlass);
  }
}

}  // namespace artgen
