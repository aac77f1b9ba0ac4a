/*
 * Paints the picture that belongs to a puzzle id. PaintPicture turns the id into a running index,
 * takes scene, subject, mood and random seed from it, and calls one painter out of a table with a
 * shared context. Painters work from back to front on one cairo surface, so a later call covers an
 * earlier one, and the path they build has to be filled or stroked before the next shape starts.
 * They also share one random stream: adding, dropping or reordering a draw changes what follows in
 * that picture. Daily pictures get decorations on top, from a stream of their own.
 */
#include "Scenes.h"

#include <array>
#include <cmath>
#include <vector>

#include "Subjects.h"

namespace artgen {

namespace {

// Used as both width and height. Many positions below are plain literals that fit a width of 560,
// such as 280 for the middle and 570 for just past the right edge, so changing the size alone
// would not rescale the scenes.
constexpr double W = kPictureSize;

// Palette of one mood. Scenes that need other land or sky colours copy it and change the copy,
// which keeps the shared table intact.
struct Sky {
  Color top, bottom, far, nearHill, ground, sun;
  // Chooses moon and twinkles over the sun, and also the tint of clouds and of lit windows.
  bool night;
};

// Indexed by mood, 0 to 3. Birds takes entry 3 by number as its night sky, so the night palette
// has to stay last.
const Sky kSkies[4] = {
    {Hex(0x5EC4F5), Hex(0xCDEFFF), Hex(0x9BDB8E), Hex(0x6CC24A), Hex(0x7CCF5B), Hex(0xFFD23F),
     false},
    {Hex(0x8FD8F2), Hex(0xFFF1C9), Hex(0xB5E3A0), Hex(0x86CC6A), Hex(0x92D672), Hex(0xFFC94A),
     false},
    {Hex(0xFF8FA8), Hex(0xFFD99A), Hex(0x9ACB84), Hex(0x62AE5E), Hex(0x74BA5E), Hex(0xFF9A3D),
     false},
    {Hex(0x4B3F9E), Hex(0xE79AC4), Hex(0x6AAE8A), Hex(0x4A9A6E), Hex(0x58A872), Hex(0xFFF3B0),
     true},
};

// The count of eight is written out where this is indexed, as Int(0, 7) or % 8, so a longer or
// shorter list needs those places changed too. Some scenes also pick entries by fixed position.
const Color kBright[] = {Hex(0xFF5A5A), Hex(0xFF9B3D), Hex(0xFFD23F), Hex(0x7ED957),
                         Hex(0x4FB8FF), Hex(0xB58CFF), Hex(0xFF6FAE), Hex(0x2EC4B6)};

// State handed through a scene and its helpers. It is built with the first three members, and
// PaintPicture then fills in subject, mood and sky before a painter runs.
struct Ctx {
  cairo_t* cr;
  Pen pen;
  Rng rng;
  // Counts up without a limit, so a painter reduces it with % 3 or % 4 to choose its main figure.
  int subject = 0;
  // Must stay within 0 to 3, because painters index their four-entry colour arrays with it
  // unchecked.
  int mood = 0;
  // Not owned. Some painters point it at a Sky on their own stack, so it must not be read once
  // such a painter has returned.
  const Sky* sky = &kSkies[0];

  Color Bright() { return kBright[rng.Int(0, 7)]; }
  // Draws again until the colour differs enough from c, so the number of random values used
  // varies. With channels from 0 to 1, 0xFF9B3D against 0xFFD23F gives (55 + 2) / 255 = 0.22 and
  // is rejected. The loop can end for whatever c is passed, since the palette holds colours more
  // than 0.6 apart, and c cannot be within 0.3 of both.
  Color BrightExcept(const Color& c) {
    for (;;) {
      Color b = Bright();
      if (std::abs(b.r - c.r) + std::abs(b.g - c.g) + std::abs(b.b - c.b) > 0.3) return b;
    }
  }
};

using Draw = std::function<void(const Pen&)>;

// Subjects standing on the ground: the bottom of their box touches groundY.
void Stand(Ctx& c, double x, double groundY, double size, bool flip, const Draw& draw) {
  // Place takes the middle of the box, so half the size is taken off: ground 545 and size 290 give
  // a middle of 400.
  Place(c.pen, x, groundY - size / 2, size, flip, draw);
}

// Flat ellipse with a half-height of 7% of w: a width of 220 gives 110 by 15.4. It has to be
// painted before the figure, or it would tint the feet.
void Shadow(Ctx& c, double x, double y, double w) {
  AddEllipse(c.cr, x, y, w / 2, w * 0.07);
  SetColor(c.cr, Hex(0x2A1F3D, 0.16));
  cairo_fill(c.cr);
}

// The gradient runs 80 below the horizon, so there is sky colour behind hills whose outline dips
// under it. Land must be painted afterwards.
void PaintSky(Ctx& c, double horizon, bool clouds = true) {
  PaintVerticalGradient(c.cr, 0, 0, W, horizon + 80, c.sky->top, c.sky->bottom);
  // Drawn ahead of the branch, so sun and moon take their position from the same two values.
  double sx = c.rng.Range(400, 480), sy = c.rng.Range(70, 110);
  if (c.sky->night) {
    DrawTwinkles(c.cr, c.rng, 0, 0, W, horizon * 0.8, 45, Hex(0xFFFFFF));
    for (int i = 0; i < 4; ++i) {
      AddStar(c.cr, c.rng.Range(30, 360), c.rng.Range(30, horizon * 0.6), 9, 4, 5,
              c.rng.Range(0, 1));
      // Ink and width are changed on a copy, since c.pen is used by the rest of the scene and
      // would keep the thin golden outline.
      Pen sp = c.pen;
      sp.ink = Hex(0xD9A82E);
      sp.width = 2;
      sp.Fill(Hex(0xFFE86B));
    }
    DrawMoon(c.pen, sx, sy, 36);
  } else {
    DrawSun(c.pen, sx, sy, 40, c.sky->sun, true);
  }
  if (clouds) {
    int n = c.rng.Int(2, 3);
    for (int i = 0; i < n; ++i) {
      // Spreads the clouds by count, then shifts them a little: two start from 60 and 250, three
      // from 60, 187 and 313.
      double x = 60 + i * (380.0 / n) + c.rng.Range(-20, 30);
      // The floor of 70 keeps the upper bound above the lower one. A horizon of 180 would
      // otherwise give a range from 50 to 30.
      double y = c.rng.Range(50, std::max(70.0, horizon - 150));
      DrawCloud(c.pen, x, y, c.rng.Range(100, 150), c.sky->night ? Hex(0xE8E0FF) : Hex(0xFFFFFF));
    }
  }
}

// The far range goes first so that the nearer one overlaps its foot. farY should be the smaller
// value, as y grows downwards.
void PaintLand(Ctx& c, double farY, double nearY) {
  DrawHills(c.pen, c.rng, farY, 45, 3, W, c.sky->far, true);
  DrawHills(c.pen, c.rng, nearY, 18, 2, W, c.sky->nearHill, true);
}

// Takes positions, size and colour from the shared stream for each flower, so another n also moves
// whatever the scene draws later. With n at 0 nothing is painted or drawn from the stream.
void Flowers(Ctx& c, double y0, double y1, int n) {
  for (int i = 0; i < n; ++i) {
    DrawSmallFlower(c.pen, c.rng.Range(15, W - 15), c.rng.Range(y0, y1), c.rng.Range(6, 9),
                    c.Bright());
  }
}

// y is a reference height near the top: the points of the pales reach y - 4 and their feet y + 60.
void Fence(Ctx& c, double y, const Color& wood) {
  Pen p = c.pen;
  p.width = 2.5;
  // Rails come before the pales so the pales cross in front. They start at -10 and are 20 wider
  // than the picture, which keeps their rounded ends out of sight.
  for (double r : {y + 14, y + 36}) {
    AddRoundedRect(c.cr, -10, r, W + 20, 9, 3);
    p.Shade(wood);
  }
  // Pales are 16 wide and 44 apart, which leaves gaps of 28 where the rails show.
  for (double x = 10; x < W; x += 44) {
    cairo_new_sub_path(c.cr);
    cairo_move_to(c.cr, x - 8, y + 60);
    cairo_line_to(c.cr, x - 8, y + 6);
    cairo_line_to(c.cr, x, y - 4);
    cairo_line_to(c.cr, x + 8, y + 6);
    cairo_line_to(c.cr, x + 8, y + 60);
    cairo_close_path(c.cr);
    p.Shade(wood);
  }
}

// ---- Scenes ---------------------------------------------------------------------------------

void Farm(Ctx& c) {
  // Layers follow from sky to foreground. Keep this order when inserting something, because depth
  // comes from painting order alone.
  PaintSky(c, 300);
  DrawHills(c.pen, c.rng, 300, 40, 3, W, c.sky->far, true);
  // One draw settles the whole layout: the barn takes one side, tree and hay bale the other, and
  // the middle stays free for the animal.
  bool barnLeft = c.rng.Chance(0.5);
  Stand(c, barnLeft ? 105 : 455, 350, 200, false,
        [&](const Pen& p) { DrawBarn(p, c.rng.Chance(0.7) ? Hex(0xE8453C) : Hex(0x4F8EF7)); });
  DrawRoundTree(c.pen, barnLeft ? 470 : 90, 350, 150, Hex(0x5CC45A), true, Hex(0xFF4D4D));
  DrawHills(c.pen, c.rng, 372, 12, 2, W, c.sky->ground, true);
  Fence(c, 340, Hex(0xF3D3A0));
  DrawHills(c.pen, c.rng, 420, 10, 2, W, Lighter(c.sky->ground, 0.08), false);
  Stand(c, barnLeft ? 470 : 90, 470, 110, false, [](const Pen& p) { DrawHayBale(p); });
  DrawGrassTufts(c.pen, c.rng, 430, 550, 14, Darker(c.sky->ground, 0.25));
  Flowers(c, 440, 540, 6);
  Shadow(c, 280, 542, 220);
  // Figures in the middle stand at about y = 545, just below their shadow at 542, so the shadow
  // shows around the feet.
  switch (c.subject % 4) {
    case 0:
      Stand(c, 280, 545, 290, c.rng.Chance(0.5),
            [](const Pen& p) { DrawChibi(p, Species::kCow, 0); });
      break;
    case 1:
      Stand(c, 280, 545, 280, c.rng.Chance(0.5),
            [](const Pen& p) { DrawChibi(p, Species::kPig, 0); });
      break;
    case 2:
      // The variant is drawn inside the callback, so it leaves the stream when Place runs the
      // callback and not before.
      Stand(c, 280, 545, 280, c.rng.Chance(0.5),
            [&](const Pen& p) { DrawChibi(p, Species::kSheep, c.rng.Int(0, 1)); });
      break;
    default:
      // A group in place of a single animal: the two small ones are painted later and stand in
      // front of the big one where they overlap.
      Stand(c, 250, 540, 260, false, [](const Pen& p) { DrawChicken(p, false); });
      Stand(c, 420, 545, 100, true, [](const Pen& p) { DrawChicken(p, true); });
      Stand(c, 470, 520, 80, false, [](const Pen& p) { DrawChicken(p, true); });
      break;
  }
}

// x and groundY give the foot of the trunk, h the overall scale. The trunk leans left to 0.8 h,
// and a side branch leaves it at 0.45 h.
void AcaciaTree(Ctx& c, double x, double groundY, double h) {
  cairo_move_to(c.cr, x, groundY);
  cairo_curve_to(c.cr, x + 4, groundY - h * 0.4, x - 10, groundY - h * 0.6, x - 30,
                 groundY - h * 0.8);
  // Starting a second curve without painting the first puts both into one path, so a single Tube
  // call handles trunk and branch together.
  cairo_move_to(c.cr, x + 2, groundY - h * 0.45);
  cairo_curve_to(c.cr, x + 20, groundY - h * 0.6, x + 30, groundY - h * 0.7, x + 40,
                 groundY - h * 0.82);
  Tube(c.pen, 12, Hex(0x9C6B3E));
  // The three ellipses overlap and are handed over as one crown, painted after the trunk so that
  // it hides the branch ends.
  c.pen.Union(Hex(0x7CBF4A), [&] {
    AddEllipse(c.cr, x - 10, groundY - h * 0.86, h * 0.5, h * 0.12);
    AddEllipse(c.cr, x - 40, groundY - h * 0.8, h * 0.25, h * 0.09);
    AddEllipse(c.cr, x + 40, groundY - h * 0.82, h * 0.3, h * 0.1);
  });
}

void Savanna(Ctx& c) {
  // Works on a copy with dry-grass colours; sky gradient, sun and night flag still come from the
  // mood. The copy lives on this stack frame, which is long enough for the helpers called below.
  Sky sky = *c.sky;
  sky.far = Hex(0xE9B96E);
  sky.nearHill = Hex(0xF2CF6B);
  sky.ground = Hex(0xF5D77A);
  c.sky = &sky;
  // Paints its own sky and skips PaintSky, which gives a larger sun at a fixed place and no
  // clouds.
  PaintVerticalGradient(c.cr, 0, 0, W, 400, sky.top, sky.bottom);
  if (sky.night) {
    DrawTwinkles(c.cr, c.rng, 0, 0, W, 250, 40, Hex(0xFFFFFF));
    DrawMoon(c.pen, 130, 110, 40);
  } else {
    DrawSun(c.pen, 140, 150, 62, sky.sun, true);
  }
  for (int i = 0; i < 3; ++i) {
    DrawBirdV(c.pen, 330 + i * 40 + c.rng.Range(-8, 8), 80 + c.rng.Range(-20, 20), 10);
  }
  DrawHills(c.pen, c.rng, 330, 50, 3, W, Hex(0xE3A86A), true);
  AcaciaTree(c, c.rng.Chance(0.5) ? 440 : 110, 360, 200);
  DrawHills(c.pen, c.rng, 370, 12, 2, W, sky.nearHill, true);
  DrawBush(c.pen, c.rng.Range(40, 140), 400, 80, Hex(0x8CC152));
  DrawBush(c.pen, c.rng.Range(420, 520), 410, 90, Hex(0x7CB342));
  DrawGrassTufts(c.pen, c.rng, 400, 550, 22, Hex(0xC99A3A));
  Shadow(c, 280, 542, 240);
  // Drawn before the switch, so the figures share one facing and the stream is at the same point
  // for all four subjects.
  bool flip = c.rng.Chance(0.5);
  switch (c.subject % 4) {
    case 0:
      Stand(c, 280, 545, 300, flip, [](const Pen& p) { DrawChibi(p, Species::kLion, 0); });
      break;
    case 1:
      Stand(c, 280, 545, 300, flip, [](const Pen& p) { DrawElephant(p); });
      break;
    case 2:
      Stand(c, 290, 548, 390, flip, [](const Pen& p) { DrawGiraffe(p); });
      break;
    default:
      Stand(c, 260, 545, 290, flip, [](const Pen& p) { DrawChibi(p, Species::kMonkey, 0); });
      // The small companion goes to the side chosen by flip, 110 or 430, and is turned the
      // opposite way to the big figure.
      Stand(c, flip ? 110 : 430, 548, 120, !flip,
            [](const Pen& p) { DrawChibi(p, Species::kLion, 0); });
      break;
  }
}

// Builds a wavy line of 12 pieces from the foot upwards. The random phase makes neighbouring
// plants bend differently.
void Seaweed(Ctx& c, double x, double baseY, double h, const Color& col) {
  double phase = c.rng.Range(0, kPi);
  cairo_move_to(c.cr, x, baseY);
  for (int i = 1; i <= 12; ++i) {
    double t = i / 12.0;
    // Multiplying the sway by t keeps the foot fixed at x and lets the tip move most: up to 6
    // sideways at half height, up to 12 at the top.
    cairo_line_to(c.cr, x + std::sin(phase + t * 7) * 12 * t, baseY - h * t);
  }
  Tube(c.pen, 11, col);
}

void Underwater(Ctx& c) {
  // This scene has its own water colours per mood and does not read c.sky.
  const Color tops[] = {Hex(0x6FE0F5), Hex(0x7ECBFF), Hex(0x86EBD6), Hex(0xA4B5FF)};
  const Color bottoms[] = {Hex(0x1E8FD6), Hex(0x2A5FCF), Hex(0x1B9E9A), Hex(0x4E47C9)};
  PaintVerticalGradient(c.cr, 0, 0, W, W, tops[c.mood], bottoms[c.mood]);
  for (int i = 0; i < 4; ++i) {
    double x = 60 + i * 140 + c.rng.Range(-30, 30);
    // Slanted light beams, starting near 60, 200, 340 and 480. At 9% white they stay faint, and
    // overlapping beams add up to a brighter strip.
    AddPolygon(c.cr, {x - 20, 0, x + 30, 0, x + 110, 480, x + 30, 480});
    SetColor(c.cr, Hex(0xFFFFFF, 0.09));
    cairo_fill(c.cr);
  }
  // Sand.
  cairo_move_to(c.cr, -10, 480);
  // The outline runs past the picture edges on three sides, so the only visible border of the sand
  // is its wavy top.
  cairo_curve_to(c.cr, 120, 450, 260, 500, 380, 470);
  cairo_curve_to(c.cr, 460, 452, 520, 470, 570, 460);
  cairo_line_to(c.cr, 570, 570);
  cairo_line_to(c.cr, -10, 570);
  cairo_close_path(c.cr);
  c.pen.ShadeFlat(Hex(0xF7DD9C));
  for (int i = 0; i < 30; ++i) {
    AddCircle(c.cr, c.rng.Range(0, W), c.rng.Range(490, 555), c.rng.Range(1.5, 3));
    c.pen.FillFlat(Hex(0xE2BE72));
  }
  for (int i = 0; i < 6; ++i) {
    // Three plants go left and three right, which keeps the middle clear for the main animal.
    double x = (i < 3) ? c.rng.Range(10, 150) : c.rng.Range(410, 550);
    Seaweed(c, x, 500, c.rng.Range(120, 220), i % 2 ? Hex(0x4CC96A) : Hex(0x2FAE7A));
  }
  // Coral.
  double cx = c.rng.Chance(0.5) ? 90 : 470;
  // Coral and its colour are decided after the seaweed is painted, so the coral stands in front
  // where the two meet.
  Color coral = c.rng.Chance(0.5) ? Hex(0xFF7A9C) : Hex(0xFF9B5A);
  cairo_move_to(c.cr, cx, 500);
  cairo_line_to(c.cr, cx, 430);
  cairo_line_to(c.cr, cx - 30, 400);
  cairo_move_to(c.cr, cx, 450);
  cairo_line_to(c.cr, cx + 34, 410);
  cairo_line_to(c.cr, cx + 30, 380);
  // Third stroke of the same path: stem, right arm and left twig are painted by one Tube call.
  cairo_move_to(c.cr, cx - 14, 418);
  cairo_line_to(c.cr, cx - 4, 390);
  Tube(c.pen, 14, coral);
  Stand(c, c.rng.Range(360, 440), 530, 70, false,
        [&](const Pen& p) { DrawStarfish(p, Hex(0xFF8A5B)); });
  Stand(c, c.rng.Range(180, 260), 540, 50, false,
        [&](const Pen& p) { DrawShell(p, Hex(0xFFC2D4)); });
  for (int i = 0; i < 3; ++i) {
    double x = 40 + i * 200 + c.rng.Range(0, 60), y = c.rng.Range(60, 200);
    // The kind is captured by value when the lambda is created, so it is settled before Place runs
    // and cannot change between calls of the callback.
    Place(c.pen, x, y, c.rng.Range(55, 75), c.rng.Chance(0.5),
          [&, v = c.rng.Int(0, 4)](const Pen& p) { DrawFish(p, v); });
  }
  for (int i = 0; i < 3; ++i) {
    double x = c.rng.Range(40, 520), y = c.rng.Range(120, 420);
    for (int k = 0; k < 4; ++k) {
      // Bubbles grow as they rise: radii 5, 7, 9 and 11 at steps of 22 upwards, with a slight
      // sideways wobble from the sine.
      DrawBubble(c.pen, x + std::sin(k * 1.7) * 6, y - k * 22, 5 + k * 2);
    }
  }
  bool flip = c.rng.Chance(0.5);
  // Swimming figures go through Place with a middle point, since they have no ground to stand on.
  switch (c.subject % 4) {
    case 0: {
      int v = c.rng.Int(0, 4);
      Place(c.pen, 280, 300, 300, flip, [&](const Pen& p) { DrawFish(p, v); });
      break;
    }
    case 1:
      Place(c.pen, 280, 300, 320, flip, [](const Pen& p) { DrawTurtle(p, true); });
      break;
    case 2: {
      Color oc = c.rng.Pick<Color>({kBright[0], kBright[5], kBright[6], kBright[1]});
      Place(c.pen, 280, 320, 300, flip, [&](const Pen& p) { DrawOctopus(p, oc); });
      break;
    }
    default:
      Place(c.pen, 280, 300, 360, flip, [](const Pen& p) { DrawWhale(p); });
      break;
  }
}

void Space(Ctx& c) {
  // Colours come from these arrays by mood, so the scene is dark even when the mood's sky is a day
  // sky.
  const Color tops[] = {Hex(0x1B1E5C), Hex(0x3A1760), Hex(0x0E3A5C), Hex(0x2A2277)};
  const Color bottoms[] = {Hex(0x5B3FA8), Hex(0xA23F8F), Hex(0x2E6FA8), Hex(0x7A4FC2)};
  PaintVerticalGradient(c.cr, 0, 0, W, W, tops[c.mood], bottoms[c.mood]);
  DrawTwinkles(c.cr, c.rng, 0, 0, W, W, 90, Hex(0xFFFFFF));
  for (int i = 0; i < 6; ++i) {
    AddStar(c.cr, c.rng.Range(20, 540), c.rng.Range(20, 420), c.rng.Range(8, 13), 4.5, 5,
            c.rng.Range(0, 1));
    Pen sp = c.pen;
    sp.ink = Hex(0xD9A82E);
    sp.width = 2;
    sp.Fill(Hex(0xFFE86B));
  }
  // Puts the large ringed planet and the small one on opposite sides with a single draw.
  bool left = c.rng.Chance(0.5);
  Place(c.pen, left ? 90 : 470, c.rng.Range(90, 140), 170, left,
        [&, col = c.Bright()](const Pen& p) { DrawPlanet(p, col, true); });
  Place(c.pen, left ? 470 : 90, c.rng.Range(80, 120), 70, false,
        [&, col = c.Bright()](const Pen& p) { DrawPlanet(p, col, false); });
  int s = c.subject % 4;
  // Subjects 2 and 3 get the surface in every case, the others half of the time. The short circuit
  // skips the draw for 2 and 3, so the stream continues differently for them.
  if (s >= 2 || c.rng.Chance(0.5)) {
    // A little moon surface to stand on.
    cairo_move_to(c.cr, -10, 480);
    cairo_curve_to(c.cr, 150, 440, 400, 450, 570, 470);
    cairo_line_to(c.cr, 570, 570);
    cairo_line_to(c.cr, -10, 570);
    cairo_close_path(c.cr);
    c.pen.Shade(Hex(0xC9C4E0));
    for (int i = 0; i < 6; ++i) {
      double x = c.rng.Range(30, 530), y = c.rng.Range(490, 540), r = c.rng.Range(10, 22);
      AddEllipse(c.cr, x, y, r, r * 0.4);
      // Craters use their own pen copy with a softer ink, made inside the loop so c.pen keeps its
      // outline for the figures.
      Pen cp = c.pen;
      cp.width = 2;
      cp.ink = Hex(0x9690B8);
      cp.Fill(Hex(0xADA6CF));
    }
  }
  switch (s) {
    case 0: {
      Color body = c.rng.Chance(0.5) ? Hex(0xF4F6FB) : Hex(0xFFD23F);
      // Chosen against the body so that the fins stand out from it.
      Color fins = c.BrightExcept(body);
      for (int i = 0; i < 4; ++i) {
        // Smoke trail, painted before the rocket so the rocket covers its start. It runs down to
        // the left and grows: 70 wide at (170, 430), 112 wide at (56, 520).
        DrawCloud(c.pen, 170 - i * 38, 430 + i * 30, 70 + i * 14, Hex(0xF2EEFF, 0.95));
      }
      Place(
          c.pen, 300, 270, 360, false, [&](const Pen& p) { DrawRocket(p, body, fins); }, 0.55);
      break;
    }
    case 1:
      Place(c.pen, 280, 280, 330, false, [&, col = c.Bright()](const Pen& p) { DrawUfo(p, col); });
      break;
    case 2:
      Place(
          c.pen, 280, 290, 320, c.rng.Chance(0.5),
          [&, col = c.Bright()](const Pen& p) { DrawAstronaut(p, col); }, -0.2);
      break;
    default: {
      Color body = c.rng.Pick<Color>({Hex(0x9FB4CC), Hex(0xFFC93D), Hex(0x7FD3FF)});
      Color accent = c.BrightExcept(body);
      Shadow(c, 280, 512, 200);
      // The robot stands on the surface above, which is present for this subject because s is 3.
      Stand(c, 280, 515, 300, c.rng.Chance(0.5),
            [&](const Pen& p) { DrawRobot(p, 0, body, accent); });
      break;
    }
  }
}

// x is the left edge and groundY the foot. The wall goes 4 further down, where the pavement that
// Street paints later hides its rounded lower corners.
void Building(Ctx& c, double x, double w, double h, double groundY, const Color& col) {
  Pen p = c.pen;
  p.width = 2.5;
  AddRoundedRect(c.cr, x, groundY - h, w, h + 4, 8);
  p.Shade(col);
  // Rows start 16 below the roof, 34 apart, and stop 30 above ground. A height of 120 gives three
  // rows, at 104, 70 and 36 above the ground.
  for (double wy = groundY - h + 16; wy < groundY - 30; wy += 34) {
    // A column is added only while it leaves more than 6 to the right edge. With w = 100 the
    // windows start at 12, 42 and 72; the next would end at 120.
    for (double wx = x + 12; wx + 18 < x + w - 6; wx += 30) {
      AddRoundedRect(c.cr, wx, wy, 18, 20, 4);
      p.FillFlat(c.sky->night ? Hex(0xFFE98A) : Hex(0xE6F6FF));
    }
  }
}

void Street(Ctx& c) {
  PaintSky(c, 300);
  const Color blocks[] = {Hex(0xFFB38A), Hex(0xA7C7FF), Hex(0xFFE08A),
                          Hex(0xC6A8F0), Hex(0x9EE2C4), Hex(0xFFA8C8)};
  // Starts left of the picture so the first house is cut off by the edge, as the last one may be
  // on the right.
  double x = -20;
  int i = c.rng.Int(0, 5);
  // Ends after a few houses, since x grows by at least 80 - 6 = 74 per turn.
  while (x < W) {
    double w = c.rng.Range(80, 120), h = c.rng.Range(120, 230);
    // Walking through the list from a random start gives neighbouring houses different colours. A
    // gap below zero lets a house overlap the previous one slightly.
    Building(c, x, w, h, 380, blocks[i++ % 6]);
    x += w + c.rng.Range(-6, 10);
  }
  for (int k = 0; k < 3; ++k) {
    DrawRoundTree(c.pen, 60 + k * 220 + c.rng.Range(-20, 20), 392, 110, Hex(0x5CC45A), false,
                  Hex(0));
  }
  // Pavement, kerb, road and verge follow downwards. The kerb starts at 406 while the pavement
  // ends at 410, so no seam can show between them.
  cairo_rectangle(c.cr, 0, 380, W, 30);
  c.pen.FillFlat(Hex(0xE8E4EF));
  cairo_rectangle(c.cr, 0, 406, W, 8);
  c.pen.FillFlat(Hex(0xC7C0D4));
  cairo_rectangle(c.cr, 0, 414, W, 110);
  c.pen.ShadeFlat(Hex(0x6F6C86));
  // Lane dashes are 46 long and repeat every 80.
  for (double dx = 10; dx < W; dx += 80) {
    AddRoundedRect(c.cr, dx, 500, 46, 7, 3);
    c.pen.FillFlat(Hex(0xFFFFFF, 0.9));
  }
  cairo_rectangle(c.cr, 0, 524, W, 40);
  c.pen.ShadeFlat(c.sky->ground);
  Flowers(c, 532, 548, 5);
  bool flip = c.rng.Chance(0.5);
  Shadow(c, 280, 492, 300);
  // Wheels touch down at 496, inside the road that spans 414 to 524, so the vehicle hides part of
  // the dashes at 500 behind nothing but its own lower edge.
  switch (c.subject % 4) {
    case 0:
      Stand(c, 280, 496, 330, flip, [&, col = c.Bright()](const Pen& p) { DrawCar(p, col); });
      break;
    case 1:
      Stand(c, 280, 496, 340, flip,
            [&](const Pen& p) { DrawBus(p, c.rng.Chance(0.7) ? Hex(0xFFC93D) : Hex(0x4FB8FF)); });
      break;
    case 2:
      Stand(c, 280, 496, 340, flip, [](const Pen& p) { DrawFireTruck(p); });
      break;
    default:
      Stand(c, 280, 496, 340, flip, [](const Pen& p) { DrawIceCreamVan(p); });
      break;
  }
}

// Smoke that drifts up to the left from (x, y): each puff lies 34 further left and 26 higher, and
// its main circle is 7 larger in radius.
void Puffs(Ctx& c, double x, double y, int n) {
  for (int i = 0; i < n; ++i) {
    double r = 14 + i * 7;
    c.pen.Union(Hex(0xF5F3FA), [&] {
      AddCircle(c.cr, x - i * 34, y - i * 26, r);
      AddCircle(c.cr, x - i * 34 + r * 0.7, y - i * 26 + r * 0.3, r * 0.7);
    });
  }
}

void Train(Ctx& c) {
  // Trees, track and the front hill are laid down before the train, so wagons and engine cover
  // what lies behind them.
  PaintSky(c, 300);
  PaintLand(c, 300, 380);
  for (int i = 0; i < 3; ++i) {
    double x = c.rng.Range(30, 530);
    if (c.rng.Chance(0.5)) {
      DrawPineTree(c.pen, x, 335, 90, Hex(0x3FA564), false);
    } else {
      DrawRoundTree(c.pen, x, 335, 90, Hex(0x5CC45A), false, Hex(0));
    }
  }
  // Tracks.
  for (double x = 6; x < W; x += 26) {
    // Sleepers reach from 432 to 454. The two rails are painted over them, at 436 and 446.
    AddRoundedRect(c.cr, x, 432, 14, 22, 3);
    c.pen.FillFlat(Hex(0xA8744A));
  }
  cairo_rectangle(c.cr, 0, 436, W, 5);
  cairo_rectangle(c.cr, 0, 446, W, 5);
  c.pen.FillFlat(Hex(0x6B6F85));
  DrawHills(c.pen, c.rng, 490, 10, 2, W, c.sky->ground, true);
  DrawGrassTufts(c.pen, c.rng, 500, 555, 12, Darker(c.sky->ground, 0.25));
  Flowers(c, 505, 545, 6);
  Color body = c.Bright();
  Color trim = c.BrightExcept(body);
  // Load of the two wagons per subject. No row repeats a value, so the wagons carry different
  // loads, and each load appears once in front and once behind.
  const int cargos[4][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}};
  const int* cargo = cargos[c.subject % 4];
  double size = 172;
  // Same height as the lower rail, so the wheels stand on it.
  double ground = 446;
  Puffs(c, 480, 250, 4);
  Stand(c, 452, ground, size, false, [&](const Pen& p) { DrawLocomotive(p, body, trim); });
  for (int i = 0; i < 2; ++i) {
    // Wagons follow to the left at size + 4 = 176 apart, with middles at 276 and 100.
    double x = 452 - (i + 1) * (size + 4);
    // Coupling bar. It starts 77 right of the wagon's middle, inside the box edge at 86, and ends
    // at 97, past the next vehicle's edge at 90, so it bridges the gap of 4.
    cairo_rectangle(c.cr, x + size * 0.45, ground - 40, 20, 8);
    c.pen.Fill(Hex(0x4A4560));
    // Differs clearly from the engine, but the two wagons may share a colour.
    Color wc = c.BrightExcept(body);
    Stand(c, x, ground, size, false, [&](const Pen& p) { DrawWagon(p, wc, cargo[i]); });
  }
}

// h is the distance from the ground to the middle of the sweet, whose radius of 0.28 h comes on
// top. The stick goes first so the sweet hides its upper end.
void Lollipop(Ctx& c, double x, double groundY, double h, const Color& col) {
  cairo_move_to(c.cr, x, groundY);
  cairo_line_to(c.cr, x, groundY - h);
  Tube(c.pen, 6, Hex(0xFFFFFF));
  AddCircle(c.cr, x, groundY - h, h * 0.28);
  c.pen.Shade(col);
  cairo_move_to(c.cr, x, groundY - h);
  // Spiral of 40 short lines from the middle outwards. The angle reaches 39 * 0.35 = 13.65, a
  // little over two turns, while the radius stays just inside the rim.
  for (int i = 0; i < 40; ++i) {
    double a = i * 0.35, r = i * h * 0.28 / 40;
    cairo_line_to(c.cr, x + std::cos(a) * r, groundY - h + std::sin(a) * r);
  }
  c.pen.Line(Hex(0xFFFFFF, 0.9), 4);
}

void Sweets(Ctx& c) {
  // The wallpaper depends on the mood twice: for its colours here and for its pattern in the
  // switch below.
  const Color walls[] = {Hex(0xFFD6E4), Hex(0xCFF5E6), Hex(0xE4D9FF), Hex(0xFFF0C2)};
  const Color accents[] = {Hex(0xFFB8CE), Hex(0xA8EBD2), Hex(0xCDBDFF), Hex(0xFFE08A)};
  cairo_rectangle(c.cr, 0, 0, W, W);
  c.pen.FillFlat(walls[c.mood]);
  cairo_save(c.cr);
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows move by 35, half the column distance, so the motifs are staggered.
      double x = col * 70 + (row % 2) * 35, y = row * 50 + 20;
      switch (c.mood) {
        case 0:
          // Mood 0 adds nothing in the grid; its stripes are put into the path after the loops.
          break;
        case 1:
          AddCircle(c.cr, x, y, 9);
          break;
        case 2:
          AddHeart(c.cr, x, y, 10);
          break;
        default:
          AddStar(c.cr, x, y, 11, 5, 5);
          break;
      }
    }
  }
  if (c.mood == 0) {
    for (double x = 0; x < W; x += 56) cairo_rectangle(c.cr, x, 0, 24, W);
  }
  // The whole pattern sits in one path by now and is filled in one go, so the colour is set just
  // once.
  SetColor(c.cr, accents[c.mood]);
  cairo_fill(c.cr);
  cairo_restore(c.cr);
  // Window with the sky.
  double wx = c.rng.Chance(0.5) ? 40 : 400;
  AddRoundedRect(c.cr, wx, 60, 120, 130, 14);
  c.pen.Fill(Hex(0xFFFFFF));
  // The pane is inset by 12 on all sides, which leaves the white rectangle below it visible as the
  // frame.
  AddRoundedRect(c.cr, wx + 12, 72, 96, 106, 8);
  c.pen.Shade(Hex(0x8FD8F2));
  DrawCloud(c.pen, wx + 60, 140, 70, Hex(0xFFFFFF));
  cairo_move_to(c.cr, wx + 60, 72);
  cairo_line_to(c.cr, wx + 60, 178);
  c.pen.Line(Hex(0xFFFFFF), 6);
  // Table with a checked cloth.
  Color cloth = c.rng.Pick<Color>({Hex(0xFF6B6B), Hex(0x4FB8FF), Hex(0x7ED957), Hex(0xB58CFF)});
  cairo_rectangle(c.cr, 0, 470, W, 90);
  c.pen.FillFlat(Hex(0xC48A5A));
  // Plank joints, gathered in one path and drawn together after the loop.
  for (double x = 0; x < W; x += 70) {
    cairo_move_to(c.cr, x, 470);
    cairo_line_to(c.cr, x, 560);
  }
  c.pen.Line(Hex(0xA8744A), 3);
  cairo_new_sub_path(c.cr);
  cairo_move_to(c.cr, -10, 390);
  cairo_line_to(c.cr, 570, 390);
  cairo_line_to(c.cr, 570, 480);
  // Scalloped hem from right to left: 10 arcs of 58 cover the 580 from 570 to -10. Changing the
  // count needs a new arc width, or the hem misses the left corner.
  for (int i = 0; i < 10; ++i) {
    double x1 = 570 - (i + 1) * 58;
    cairo_curve_to(c.cr, x1 + 40, 500, x1 + 18, 500, x1, 480);
  }
  cairo_close_path(c.cr);
  c.pen.Fill(Hex(0xFFFFFF));
  // A clip can only be narrowed, so it is set between save and restore; without the restore the
  // rest of the scene would be cut to this strip.
  cairo_save(c.cr);
  cairo_rectangle(c.cr, 0, 390, W, 120);
  cairo_clip(c.cr);
  for (double x = -10; x < W; x += 40) cairo_rectangle(c.cr, x, 390, 20, 120);
  // Vertical and horizontal stripes share one path and one fill. Where they cross, the
  // half-transparent colour is therefore laid down once and does not get darker.
  for (double y = 400; y < 510; y += 40) cairo_rectangle(c.cr, 0, y, W, 20);
  SetColor(c.cr, WithAlpha(cloth, 0.45));
  cairo_fill(c.cr);
  cairo_restore(c.cr);
  Lollipop(c, 60, 430, 110, c.Bright());
  Lollipop(c, 505, 430, 90, c.Bright());
  Shadow(c, 280, 432, 240);
  switch (c.subject % 4) {
    case 0: {
      Color icing = c.rng.Pick<Color>({Hex(0xFFF5F8), Hex(0xFFE4F0), Hex(0xFFF6D5)});
      Color sponge =
          c.rng.Pick<Color>({Hex(0xFF9EC0), Hex(0xB58CFF), Hex(0x7FD3FF), Hex(0xFFC16B)});
      int tiers = c.rng.Int(2, 3);
      Stand(c, 280, 440, 320, false, [&](const Pen& p) { DrawCake(p, icing, sponge, tiers); });
      break;
    }
    case 1:
      for (int i = 0; i < 3; ++i) {
        // The middle cupcake is larger, 230 against 170, with its box 4 lower than its neighbours.
        double size = i == 1 ? 230 : 170;
        Color f = c.Bright();
        Color w = c.BrightExcept(f);
        Stand(c, 120 + i * 160, 440 + (i == 1 ? 0 : -4), size, false,
              [&](const Pen& p) { DrawCupcake(p, Lighter(f, 0.35), w); });
      }
      break;
    case 2: {
      Color a = Hex(0xFFB8D9), b = Hex(0x9BE3C4), cc = Hex(0xFFF0C2);
      // Swapping the two outer flavours gives a second arrangement without another colour list.
      if (c.rng.Chance(0.5)) std::swap(a, b);
      Stand(c, 200, 445, 310, false, [&](const Pen& p) { DrawIceCream(p, a, b, cc); });
      Stand(c, 380, 440, 200, false,
            [&](const Pen& p) { DrawCupcake(p, Hex(0xFFE0EC), Hex(0x7FD3FF)); });
      break;
    }
    default:
      Stand(c, 280, 440, 320, false,
            [&, col = c.Bright()](const Pen& p) { DrawFruitBowl(p, col); });
      break;
  }
}

void Garden(Ctx& c) {
  PaintSky(c, 300);
  DrawHills(c.pen, c.rng, 300, 30, 3, W, c.sky->far, true);
  DrawBush(c.pen, 100, 340, 160, Hex(0x5CC45A));
  DrawBush(c.pen, 420, 340, 180, Hex(0x4CB84F));
  DrawHills(c.pen, c.rng, 380, 6, 2, W, c.sky->ground, false);
  // Painted after the lawn and the bushes, so the pales stand in front of both.
  Fence(c, 300, Hex(0xFFFFFF));
  DrawGrassTufts(c.pen, c.rng, 390, 550, 16, Darker(c.sky->ground, 0.25));
  // All five are drawn at once, though the last is used by one subject alone. The stream thus
  // stays the same for the subjects up to the switch.
  int kinds[5];
  for (int& k : kinds) k = c.rng.Int(0, 2);
  // Leaves the space between 150 and 410 for the main figure.
  const double xs[] = {50, 150, 410, 510};
  for (int i = 0; i < 4; ++i) {
    double h = c.rng.Range(200, 260);
    Color col = c.rng.Pick<Color>(
        {Hex(0xFFFFFF), Hex(0xFF6FAE), Hex(0xFF5A5A), Hex(0xB58CFF), Hex(0xFFA94D)});
    Stand(c, xs[i], 555, h, c.rng.Chance(0.5),
          [&](const Pen& p) { DrawBigFlower(p, kinds[i], col); });
  }
  Flowers(c, 470, 540, 5);
  bool flip = c.rng.Chance(0.5);
  switch (c.subject % 4) {
    case 0: {
      // The flower below takes colour a from the wings, so the two match.
      Color a = c.Bright(), b = c.BrightExcept(a);
      Place(
          c.pen, 280, 250, 280, flip, [&](const Pen& p) { DrawButterfly(p, a, b); }, 0.15);
      Stand(c, 280, 555, 220, false, [&](const Pen& p) { DrawBigFlower(p, kinds[4], a); });
      break;
    }
    case 1:
      Place(
          c.pen, 270, 250, 260, flip, [](const Pen& p) { DrawBee(p); }, -0.1);
      Stand(c, 290, 555, 220, false, [&](const Pen& p) { DrawBigFlower(p, 2, Hex(0xFFCC2E)); });
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(c.cr, 130 + i * 12, 300 - i * 26);
        cairo_curve_to(c.cr, 150, 330, 170, 250, 160, 280);
      }
      break;
    case 2:
      Shadow(c, 280, 540, 220);
      Stand(c, 280, 545, 250, flip, [](const Pen& p) { DrawLadybug(p); });
      // The small butterfly faces the other way from the figure on the ground.
      Place(
          c.pen, 290, 170, 110, !flip,
          [&, a = c.Bright()](const Pen& p) { DrawButterfly(p, a, Hex(0xFFE45C)); }, 0.3);
      break;
    default:
      Shadow(c, 280, 540, 240);
      Stand(c, 280, 545, 260, flip, [&, s = c.Bright()](const Pen& p) { DrawSnail(p, s); });
      Place(
          c.pen, 290, 170, 110, !flip,
          [&, a = c.Bright()](const Pen& p) { DrawButterfly(p, a, Hex(0xFFE45C)); }, 0.3);
      break;
  }
}

// Grows in from one edge. The two cases mirror each other around 280: -20 to 500 from the left,
// 580 to 60 from the right.
void Branch(Ctx& c, double y, bool fromLeft) {
  double x0 = fromLeft ? -20 : 580, x1 = fromLeft ? 500 : 60;
  cairo_move_to(c.cr, x0, y + 20);
  cairo_curve_to(c.cr, (x0 + x1) / 2, y - 10, (x0 + x1) / 2, y + 20, x1, y);
  Tube(c.pen, 26, Hex(0x9C6B3E));
  // Twig given as weighted means of the two ends, which makes it work for both directions: it
  // leaves 60% along the branch and ends 85% along, 90 higher.
  cairo_move_to(c.cr, (x0 * 0.4 + x1 * 0.6), y + 6);
  cairo_curve_to(c.cr, (x0 * 0.3 + x1 * 0.7), y - 40, (x0 * 0.2 + x1 * 0.8), y - 60,
                 (x0 * 0.15 + x1 * 0.85), y - 90);
  Tube(c.pen, 10, Hex(0x9C6B3E));
  for (int i = 0; i < 7; ++i) {
    double t = 0.1 + i * 0.13;
    // Leaves alternate between 14 above and 32 below y, starting above, and are tilted the
    // opposite way on the two sides.
    double lx = x0 + (x1 - x0) * t, ly = y + 8 + (i % 2 ? 24 : -22);
    AddEllipse(c.cr, lx, ly, 26, 12, (i % 2 ? 0.6 : -0.6));
    c.pen.Shade(i % 3 ? Hex(0x5CC45A) : Hex(0x7ED957));
  }
}

void Birds(Ctx& c) {
  int s = c.subject % 4;
  // Declared out here and not in the if block, because c.sky may point to it until the scene ends.
  Sky night = kSkies[3];
  if (s == 0) {
    // Subject 0 is shown at night in every mood; the mood then only varies the upper sky colour.
    const Color tops[] = {Hex(0x2B2F7A), Hex(0x3C2A6E), Hex(0x1E4A6E), Hex(0x4B3F9E)};
    night.top = tops[c.mood];
    c.sky = &night;
  }
  PaintSky(c, 420);
  DrawHills(c.pen, c.rng, 470, 40, 3, W, c.sky->far, true);
  DrawHills(c.pen, c.rng, 530, 15, 2, W, c.sky->nearHill, true);
  bool fromLeft = c.rng.Chance(0.5);
  // Height of the branch. Birds, nests and hearts are positioned relative to it, so moving the
  // branch moves them along.
  double by = 400;
  Branch(c, by, fromLeft);
  for (int i = 0; i < 3; ++i) {
    DrawSmallFlower(c.pen, (fromLeft ? 60 : 500) + i * (fromLeft ? 40 : -40), by - 16, 9,
                    Hex(0xFFB8D9));
  }
  switch (s) {
    case 0:
      // Painted after the branch, with its box ending 8 below the branch line, so the figure
      // overlaps the wood.
      Stand(c, 280, by + 8, 300, false,
            [&, col = c.rng.Pick<Color>({Hex(0xB07A52), Hex(0x9C8AC4), Hex(0xC9905A)})](
                const Pen& p) { DrawOwl(p, col); });
      break;
    case 1: {
      Color a = c.Bright(), b = c.BrightExcept(a);
      // A bird's feet end at y = 76 in its box.
      Stand(c, 190, by + 2 + 24 * 0.95, 190, false, [&](const Pen& p) { DrawBird(p, a, false); });
      // Size 190 is a scale of 0.95 on a box 200 high. The 24 units below the feet make 22.8, so
      // the box ends at 424.8 and the feet rest at 402, just on the branch.
      Stand(c, 370, by + 2 + 24 * 0.95, 190, true, [&](const Pen& p) { DrawBird(p, b, false); });
      AddHeart(c.cr, 280, by - 170, 22);
      c.pen.Fill(Hex(0xFF5A8A));
      break;
    }
    case 3: {
      // Chicks peeping out of a big nest, a parent bird flying in.
      for (int i = 0; i < 3; ++i) {
        // The middle chick sits 12 higher. Their boxes end at 390 and 378, inside the nest ellipse
        // painted next, which covers the lower bodies.
        Stand(c, 220 + i * 70, by - 10 - (i == 1 ? 12 : 0), 130, i == 2,
              [](const Pen& p) { DrawChicken(p, true); });
      }
      AddEllipse(c.cr, 290, by - 4, 150, 40);
      c.pen.Shade(Hex(0xC48A52));
      for (int i = 0; i < 9; ++i) {
        cairo_move_to(c.cr, 160 + i * 30, by - 26);
        cairo_line_to(c.cr, 180 + i * 30, by + 16);
      }
      c.pen.Line(Hex(0x8A5A3A), 3);
      Place(
          c.pen, 440, 170, 150, true,
          [&, col = c.Bright()](const Pen& p) { DrawBird(p, col, true); }, 0.2);
      break;
    }
    default: {
      // The same foot rule at size 230: scale 1.15, so 27.6 is added below the feet.
      Stand(c, 250, by + 2 + 24 * 1.15, 230, false,
            [&, col = c.Bright()](const Pen& p) { DrawBird(p, col, true); });
      // Nest with eggs.
      Pen np = c.pen;
      for (int i = 0; i < 3; ++i) {
        // Eggs at 398, 420 and 442 come before the nest, whose top at 370 then hides their lower
        // parts.
        AddEllipse(c.cr, 420 + i * 22 - 22, by - 24, 14, 18);
        np.Shade(Hex(0xA8E1FF));
      }
      AddEllipse(c.cr, 420, by - 8, 60, 22);
      np.Shade(Hex(0xC48A52));
      for (int i = 0; i < 5; ++i) {
        cairo_move_to(c.cr, 370 + i * 22, by - 14);
        cairo_line_to(c.cr, 384 + i * 22, by);
      }
      np.Line(Hex(0x8A5A3A), 3);
      // Music notes.
      for (int i = 0; i < 2; ++i) {
        double nx = 350 + i * 40, ny = by - 230 + i * 30;
        AddEllipse(c.cr, nx, ny, 10, 8, -0.4);
        c.pen.Fill(Hex(0xFF5A8A));
        cairo_move_to(c.cr, nx + 9, ny - 2);
        cairo_line_to(c.cr, nx + 9, ny - 40);
        cairo_line_to(c.cr, nx + 22, ny - 32);
        c.pen.InkLine(3);
      }
      break;
    }
  }
}

void House(Ctx& c) {
  PaintSky(c, 330);
  PaintLand(c, 330, 420);
  // Also tells DrawHouse which shape to build, and decides below about smoke and roof colours.
  int style = c.subject % 3;
  Color wall = c.rng.Pick<Color>({Hex(0xFFE9A8), Hex(0xB8E1FF), Hex(0xFFD0C2), Hex(0xD6F5C2)});
  Color roof = c.rng.Pick<Color>({Hex(0xFF6B5A), Hex(0x7A6BFF), Hex(0xFF9B3D), Hex(0x2EC4B6)});
  // Replaces the roof for style 2. The earlier draw still happened, so this style is one value
  // further along in the stream.
  if (style == 2) roof = c.rng.Pick<Color>({Hex(0xFF4A4A), Hex(0xFF8A3D), Hex(0xB58CFF)});
  bool treeLeft = c.rng.Chance(0.5);
  DrawRoundTree(c.pen, treeLeft ? 80 : 480, 450, 200, Hex(0x5CC45A), c.rng.Chance(0.6),
                Hex(0xFF4D4D));
  // Path to the door.
  cairo_new_sub_path(c.cr);
  // The path starts at 440, above the foot of the house at 450, so the house painted later covers
  // its upper end.
  cairo_move_to(c.cr, 262, 440);
  cairo_curve_to(c.cr, 250, 490, 200, 520, 190, 570);
  cairo_line_to(c.cr, 330, 570);
  cairo_curve_to(c.cr, 320, 520, 300, 490, 298, 440);
  cairo_close_path(c.cr);
  c.pen.ShadeFlat(Hex(0xF3DDB5));
  if (style != 2) {
    // Smoke from the chimney, which sits at (30..50, roof - 70) in the house's box.
    double chimneyTop = 300 + ((style == 1 ? -50 : -10) - 70) * 1.5;
    // The house box is 300 high, scale 1.5 around the middle (280, 300). Chimney x is 280 + 40 *
    // 1.5 = 340; its top is 180 for style 0 and 120 for style 1, and the smoke starts 18 above
    // that.
    Puffs(c, 340, chimneyTop - 18, 3);
  }
  Stand(c, 280, 450, 300, false, [&](const Pen& p) { DrawHouse(p, style, wall, roof); });
  DrawBush(c.pen, treeLeft ? 470 : 90, 470, 100, Hex(0x4CB84F));
  Flowers(c, 470, 545, 7);
  // A pet playing in the garden.
  Species pet = c.rng.Chance(0.5) ? Species::kDog : Species::kCat;
  int coat = c.rng.Int(0, 3);
  Shadow(c, treeLeft ? 440 : 120, 548, 90);
  // The pet keeps to the side without the tree and is flipped when it stands on the left.
  Stand(c, treeLeft ? 440 : 120, 550, 120, !treeLeft,
        [&](const Pen& p) { DrawChibi(p, pet, coat); });
}

void Robot(Ctx& c) {
  const Color walls[] = {Hex(0xBDEFF0), Hex(0xE0D6FF), Hex(0xFFE0CC), Hex(0xD4F5D0)};
  PaintVerticalGradient(c.cr, 0, 0, W, 440, Lighter(walls[c.mood], 0.3), walls[c.mood]);
  // Gears on the wall.
  for (int i = 0; i < 4; ++i) {
    double gx = c.rng.Range(30, 530), gy = c.rng.Range(40, 330), r = c.rng.Range(24, 44);
    cairo_new_sub_path(c.cr);
    for (int t = 0; t < 24; ++t) {
      // Points come every 15 degrees in pairs, two on the outer radius and then two on the inner,
      // which makes 24 / 4 = 6 teeth.
      double a = t * kPi / 12, rr = (t / 2) % 2 ? r : r * 1.25;
      cairo_line_to(c.cr, gx + std::cos(a) * rr, gy + std::sin(a) * rr);
    }
    cairo_close_path(c.cr);
    AddCircle(c.cr, gx, gy, r * 0.4);
    // With the even-odd rule the inner circle becomes a hole whichever way it runs. The winding
    // rule is put back afterwards, since later fills would inherit this setting.
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(c.cr, WithAlpha(Darker(walls[c.mood], 0.12), 0.6));
    cairo_fill(c.cr);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
  }
  // A round window with the night or day outside.
  double wx = c.rng.Chance(0.5) ? 100 : 460;
  AddCircle(c.cr, wx, 130, 62);
  c.pen.Fill(Hex(0xD7DCE8));
  AddCircle(c.cr, wx, 130, 50);
  // Day or night outside follows odd or even mood here and not c.sky: moods 1 and 3 are night.
  c.pen.Shade(c.mood % 2 ? Hex(0x3A3A8C) : Hex(0x8FD8F2));
  if (c.mood % 2) {
    DrawTwinkles(c.cr, c.rng, wx - 40, 90, wx + 40, 170, 10, Hex(0xFFFFFF));
  } else {
    DrawCloud(c.pen, wx, 140, 60, Hex(0xFFFFFF));
  }
  // Tiled floor.
  cairo_rectangle(c.cr, 0, 440, W, 120);
  c.pen.ShadeFlat(Hex(0xB8C2D9));
  for (double x = 0; x < W; x += 70) {
    cairo_move_to(c.cr, x, 440);
    // Joints spread out towards the viewer: the one at 280 is vertical, the one at 0 ends at -84.
    cairo_line_to(c.cr, x + (x - 280) * 0.3, 560);
  }
  cairo_move_to(c.cr, 0, 490);
  cairo_line_to(c.cr, W, 490);
  c.pen.Line(Hex(0x9AA6C2), 3);
  // Toy blocks.
  double bx = c.rng.Chance(0.5) ? 70 : 430;
  for (int i = 0; i < 3; ++i) {
    // Two blocks side by side, 60 apart at a width of 56, and the third centred on top of them.
    double x = bx + (i == 2 ? 30 : i * 60), y = i == 2 ? 400 : 460;
    AddRoundedRect(c.cr, x - 28, y - 28, 56, 56, 8);
    // The steps of 3 give three different colours in each mood: entries 0, 3 and 6 for mood 0.
    Color col = kBright[(i * 3 + c.mood) % 8];
    c.pen.Shade(col);
    switch (i) {
      case 0:
        AddStar(c.cr, x, y, 16, 7, 5);
        break;
      case 1:
        AddHeart(c.cr, x, y, 14);
        break;
      default:
        AddCircle(c.cr, x, y, 13);
        break;
    }
    c.pen.FillFlat(Hex(0xFFFFFF, 0.85));
  }
  Shadow(c, 280, 540, 240);
  Color body = c.rng.Pick<Color>(
      {Hex(0x9FB4CC), Hex(0x7FD3FF), Hex(0xFFC93D), Hex(0xFF8FB8), Hex(0x8FE3A0)});
  Color accent = c.BrightExcept(body);
  Stand(c, 280, 545, 340, c.rng.Chance(0.5),
        [&](const Pen& p) { DrawRobot(p, c.subject % 3, body, accent); });
}

void Beach(Ctx& c) {
  int s = c.subject % 4;
  // With the large boat the sea is 200 deep, otherwise 110, and the beach gets correspondingly
  // narrower.
  double seaTop = s == 2 ? 250 : 270, sandTop = s == 2 ? 450 : 380;
  PaintSky(c, seaTop);
  for (int i = 0; i < 2; ++i) DrawBirdV(c.pen, c.rng.Range(60, 300), c.rng.Range(60, 160), 11);
  PaintVerticalGradient(c.cr, 0, seaTop, W, sandTop - seaTop + 20, Hex(0x3FB8F0), Hex(0x1E7FD0));
  for (int row = 0; row < 4; ++row) {
    // Dividing by 4.5 for four rows keeps the last row of waves above the sand at both depths.
    double y = seaTop + 20 + row * (sandTop - seaTop) / 4.5;
    for (double x = c.rng.Range(0, 60); x < W; x += 90) {
      // Without a new sub-path cairo_arc would join the wave to the previous one with a straight
      // line.
      cairo_new_sub_path(c.cr);
      cairo_arc(c.cr, x, y + 6, 12, kPi * 1.15, kPi * 1.85);
    }
    c.pen.Line(Hex(0xFFFFFF, 0.6), 3);
  }
  // White foam in the shape of the shoreline. The sand follows about 8 lower and covers the rest,
  // leaving a white rim at the water.
  cairo_move_to(c.cr, -10, sandTop);
  for (int i = 0; i <= 12; ++i) {
    double x = i * W / 12;
    cairo_curve_to(c.cr, x - 20, sandTop - 10, x - 10, sandTop + 8, x + 10, sandTop);
  }
  cairo_line_to(c.cr, 570, 570);
  cairo_line_to(c.cr, -10, 570);
  cairo_close_path(c.cr);
  SetColor(c.cr, Hex(0xFFFFFF));
  cairo_fill(c.cr);
  cairo_move_to(c.cr, -10, sandTop + 8);
  cairo_curve_to(c.cr, 150, sandTop, 380, sandTop + 20, 570, sandTop + 6);
  cairo_line_to(c.cr, 570, 570);
  cairo_line_to(c.cr, -10, 570);
  cairo_close_path(c.cr);
  c.pen.ShadeFlat(Hex(0xFFE3A0));
  for (int i = 0; i < 30; ++i) {
    AddCircle(c.cr, c.rng.Range(0, W), c.rng.Range(sandTop + 20, 555), c.rng.Range(1.5, 3));
    c.pen.FillFlat(Hex(0xE8C57A));
  }
  bool palmLeft = c.rng.Chance(0.5);
  DrawPalmTree(c.pen, palmLeft ? 70 : 490, sandTop + 80, 290, palmLeft ? 0.4 : -0.4);
  // Left out for the sandcastle, which is wide and has the beach to itself apart from palm, ball
  // and starfish.
  if (s != 1) {
    Stand(c, palmLeft ? 470 : 90, sandTop + 110, 170, false,
          [&, a = c.Bright()](const Pen& p) { DrawUmbrella(p, a, Hex(0xFFFFFF)); });
  }
  Place(c.pen, palmLeft ? 430 : 130, 520, 70, false, [](const Pen& p) { DrawBeachBall(p); });
  Stand(c, palmLeft ? 160 : 400, 545, 50, false,
        [&](const Pen& p) { DrawStarfish(p, Hex(0xFF8A5B)); });
  switch (s) {
    case 0:
      Shadow(c, 280, 535, 220);
      Stand(c, 280, 540, 250, false, [](const Pen& p) { DrawCrab(p); });
      Place(c.pen, 300, seaTop + 30, 90, c.rng.Chance(0.5),
            [&](const Pen& p) { DrawSailboat(p, Hex(0xFF5A5A), Hex(0xFFFFFF)); });
      break;
    case 1:
      Shadow(c, 280, 535, 280);
      Stand(c, 280, 540, 300, false, [&, f = c.Bright()](const Pen& p) { DrawSandcastle(p, f); });
      break;
    case 2: {
      Color hull = c.Bright();
      Place(c.pen, 280, seaTop + 70, 300, c.rng.Chance(0.5),
            [&](const Pen& p) { DrawSailboat(p, hull, Hex(0xFFFFFF)); });
      Stand(c, 300, 548, 110, false, [](const Pen& p) { DrawCrab(p); });
      break;
    }
    default:
      Shadow(c, 280, 535, 260);
      // Place is used because the feet end at 58 in the box: at scale 1.4 that is 81.2, so a
      // middle of 458.8 puts them at 540.
      Place(c.pen, 280, 540 - 58 * 280 / 200.0, 280, c.rng.Chance(0.5),
            [](const Pen& p) { DrawTurtle(p, false); });
      Place(c.pen, 300, seaTop + 30, 90, c.rng.Chance(0.5),
            [&, sail = c.Bright()](const Pen& p) { DrawSailboat(p, Hex(0xFFFFFF), sail); });
      break;
  }
}

// x and groundY are the middle of the base. Angles from pi to 2 pi give the upper half circle, as
// y points down.
void Igloo(Ctx& c, double x, double groundY, double r) {
  Pen p = c.pen;
  p.ink = Hex(0x7A8CC4);
  cairo_new_sub_path(c.cr);
  cairo_arc(c.cr, x, groundY, r, kPi, 2 * kPi);
  cairo_close_path(c.cr);
  p.Shade(Hex(0xF2F7FF));
  for (int i = 1; i < 3; ++i) {
    double y = groundY - r * i / 3.0;
    // Half the width of the dome at that height, so the seams end on its outline. For r = 80 they
    // are 75.4 and 59.6 to each side.
    double hw = std::sqrt(r * r - (groundY - y) * (groundY - y));
    cairo_move_to(c.cr, x - hw, y);
    cairo_line_to(c.cr, x + hw, y);
  }
  p.Line(Hex(0xB8C8E8), 2.5);
  cairo_new_sub_path(c.cr);
  // The doorway reaches from 0.05 r to 0.65 r right of the middle and so stays inside the dome.
  cairo_arc(c.cr, x + r * 0.35, groundY, r * 0.3, kPi, 2 * kPi);
  cairo_close_path(c.cr);
  p.Fill(Hex(0x5A6AA8));
}

void Winter(Ctx& c) {
  const Color tops[] = {Hex(0x8FD0F5), Hex(0xFFC2D6), Hex(0xB8A8F0), Hex(0x3A4A9E)};
  const Color bottoms[] = {Hex(0xE6F6FF), Hex(0xFFF0E6), Hex(0xF2E6FF), Hex(0xA8B8F0)};
  // Keeps sun colour and night flag of the mood and replaces the sky colours with wintry ones.
  // c.sky points to this local copy for the rest of the scene.
  Sky sky = kSkies[c.mood];
  sky.top = tops[c.mood];
  sky.bottom = bottoms[c.mood];
  c.sky = &sky;
  PaintSky(c, 320);
  DrawHills(c.pen, c.rng, 330, 50, 3, W, Hex(0xDCE8FA), true);
  for (int i = 0; i < 4; ++i) {
    DrawPineTree(c.pen, c.rng.Range(20, 540), c.rng.Range(360, 380), c.rng.Range(110, 150),
                 Hex(0x3FA564), true);
  }
  DrawHills(c.pen, c.rng, 410, 16, 2, W, Hex(0xF4F8FF), true);
  int s = c.subject % 4;
  // Only the penguin gets an igloo, and only then is the draw for its side taken.
  if (s == 1) Igloo(c, c.rng.Chance(0.5) ? 450 : 110, 460, 80);
  Shadow(c, 280, 540, 230);
  switch (s) {
    case 0:
      Stand(c, 280, 545, 340, c.rng.Chance(0.5),
            [&, col = c.Bright()](const Pen& p) { DrawSnowman(p, col); });
      break;
    case 1:
      Stand(c, 280, 545, 300, c.rng.Chance(0.5),
            [&, col = c.Bright()](const Pen& p) { DrawPenguin(p, col); });
      break;
    case 2:
      Stand(c, 280, 545, 290, c.rng.Chance(0.5),
            [](const Pen& p) { DrawChibi(p, Species::kPolarBear, 0); });
      Stand(c, 460, 545, 120, true, [&](const Pen& p) { DrawPenguin(p, c.Bright()); });
      break;
    default: {
      int coat = c.rng.Int(0, 2);
      Stand(c, 250, 545, 280, false, [&](const Pen& p) { DrawChibi(p, Species::kBunny, coat); });
      Stand(c, 450, 545, 170, false, [&](const Pen& p) { DrawSnowman(p, c.Bright()); });
      break;
    }
  }
  // Snow comes last so that flakes fall in front of the figures too.
  for (int i = 0; i < 30; ++i) {
    double x = c.rng.Range(0, W), y = c.rng.Range(0, W), r = c.rng.Range(3, 7);
    // Three lines through the middle, 60 degrees apart, form a flake with six arms.
    for (int k = 0; k < 3; ++k) {
      double a = k * kPi / 3;
      cairo_move_to(c.cr, x - std::cos(a) * r, y - std::sin(a) * r);
      cairo_line_to(c.cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    c.pen.Line(Hex(0xFFFFFF, 0.9), 2);
  }
}

void Forest(Ctx& c) {
  PaintSky(c, 300);
  DrawHills(c.pen, c.rng, 300, 40, 3, W, Darker(c.sky->far, 0.05), true);
  const Color greens[] = {Hex(0x3FA564), Hex(0x2E9457), Hex(0x5CC45A), Hex(0x4CB84F)};
  for (int i = 0; i < 7; ++i) {
    // Seven trees at steps of 86 form a closed row; the shift of up to 20 breaks up the regular
    // spacing.
    double x = 20 + i * 86 + c.rng.Range(-20, 20);
    double g = c.rng.Range(370, 400);
    if (c.rng.Chance(0.5)) {
      DrawPineTree(c.pen, x, g, c.rng.Range(180, 240), greens[i % 4], false);
    } else {
      // The offset of 2 gives a round tree another green than a pine would have in the same place.
      DrawRoundTree(c.pen, x, g, c.rng.Range(170, 220), greens[(i + 2) % 4], false, Hex(0));
    }
  }
  DrawHills(c.pen, c.rng, 420, 12, 2, W, c.sky->ground, true);
  // A fallen log.
  double lx = c.rng.Chance(0.5) ? 80 : 400;
  AddRoundedRect(c.cr, lx, 450, 110, 40, 20);
  c.pen.Shade(Hex(0xB07A46));
  AddEllipse(c.cr, lx + 100, 470, 14, 20);
  c.pen.Fill(Hex(0xF2C994));
  for (int i = 0; i < 4; ++i) {
    double mx = c.rng.Range(20, 540), my = c.rng.Range(480, 545);
    // Mushrooms between 160 and 400 are dropped to keep the middle clear, so fewer than four may
    // appear. The position is drawn by then, but size and colour are not.
    if (std::abs(mx - 280) < 120) continue;
    Stand(c, mx, my, c.rng.Range(50, 70), false,
          [&, col = c.rng.Pick<Color>({Hex(0xFF4A4A), Hex(0xFF8A3D), Hex(0xB58CFF)})](
              const Pen& p) { DrawMushroom(p, col); });
  }
  Flowers(c, 480, 545, 5);
  Shadow(c, 280, 540, 230);
  bool flip = c.rng.Chance(0.5);
  const Species kinds[] = {Species::kFox, Species::kBear, Species::kBunny, Species::kHedgehog};
  Species sp = kinds[c.subject % 4];
  // Drawn for whichever species is chosen, so the stream does not depend on the subject here.
  int coat = c.rng.Int(0, 2);
  Stand(c, 280, 545, 290, flip, [&](const Pen& p) { DrawChibi(p, sp, coat); });
  Place(
      c.pen, c.rng.Range(120, 440), 130, 70, c.rng.Chance(0.5),
      [&, a = c.Bright()](const Pen& p) { DrawButterfly(p, a, Hex(0xFFE45C)); }, 0.3);
}

void Rainbow(Ctx& c, double cx, double cy, double r) {
  const Color bands[] = {Hex(0xFF5A5A), Hex(0xFF9B3D), Hex(0xFFE45C),
                         Hex(0x7ED957), Hex(0x4FB8FF), Hex(0xB58CFF)};
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(c.cr);
    // The step of 14 equals the line width, so the bands touch without gaps. For r = 300 the radii
    // run from 300 down to 230.
    cairo_arc(c.cr, cx, cy, r - i * 14, kPi, 2 * kPi);
    c.pen.Line(WithAlpha(bands[i], 0.85), 14);
  }
}

void SkyScene(Ctx& c) {
  PaintVerticalGradient(c.cr, 0, 0, W, W, c.sky->top, c.sky->bottom);
  if (c.sky->night) {
    DrawTwinkles(c.cr, c.rng, 0, 0, W, 400, 40, Hex(0xFFFFFF));
    DrawMoon(c.pen, 460, 90, 36);
  } else {
    DrawSun(c.pen, 460, 90, 40, c.sky->sun, true);
  }
  // Painted before the clouds and hills, which may therefore cover parts of it.
  Rainbow(c, c.rng.Range(200, 360), 470, 300);
  for (int i = 0; i < 5; ++i) {
    DrawCloud(c.pen, c.rng.Range(30, 530), c.rng.Range(120, 420), c.rng.Range(90, 150),
              c.sky->night ? Hex(0xE8E0FF) : Hex(0xFFFFFF));
  }
  DrawHills(c.pen, c.rng, 500, 25, 4, W, c.sky->far, true);
  for (int i = 0; i < 5; ++i) {
    double x = c.rng.Range(20, 540);
    DrawRoundTree(c.pen, x, c.rng.Range(515, 540), 40, Hex(0x4CB84F), false, Hex(0));
  }
  DrawHills(c.pen, c.rng, 545, 8, 3, W, c.sky->nearHill, false);
  for (int i = 0; i < 3; ++i) DrawBirdV(c.pen, c.rng.Range(40, 520), c.rng.Range(50, 200), 9);
  int s = c.subject % 3;
  switch (s) {
    case 0: {
      Color a = c.Bright(), b = c.BrightExcept(a);
      Place(c.pen, 280, 270, 330, false, [&](const Pen& p) { DrawBalloon(p, a, b); });
      Place(c.pen, 80, 180, 90, false,
            [&, x = c.Bright()](const Pen& p) { DrawBalloon(p, x, Hex(0xFFFFFF)); });
      break;
    }
    case 1: {
      Color body = c.Bright();
      // The trail is put down first so that the plane covers its end.
      cairo_move_to(c.cr, -10, 340);
      cairo_curve_to(c.cr, 60, 330, 120, 310, 170, 290);
      c.pen.Line(Hex(0xFFFFFF, 0.8), 10);
      Place(
          c.pen, 300, 260, 330, c.rng.Chance(0.5), [&](const Pen& p) { DrawPlane(p, body); },
          -0.15);
      break;
    }
    default: {
      Color a = c.Bright(), b = c.BrightExcept(a);
      // The string goes first too, which hides its upper end behind the kite.
      cairo_move_to(c.cr, 270, 330);
      cairo_curve_to(c.cr, 240, 420, 200, 480, 180, 570);
      c.pen.InkLine(2);
      Place(
          c.pen, 290, 230, 300, false, [&](const Pen& p) { DrawKite(p, a, b); }, 0.2);
      break;
    }
  }
}

void LilyPad(Ctx& c, double x, double y, double r, bool flower) {
  cairo_new_sub_path(c.cr);
  cairo_move_to(c.cr, x, y);
  // The squash applies while the arc is added and is undone before painting. The path keeps its
  // shape through the restore, and the outline keeps an even width.
  cairo_save(c.cr);
  cairo_translate(c.cr, x, y);
  cairo_scale(c.cr, 1, 0.45);
  // Stops 0.4 radians short of a full circle. Together with the starting point in the middle this
  // leaves the notch on the right.
  cairo_arc(c.cr, 0, 0, r, 0.3, 2 * kPi - 0.1);
  cairo_restore(c.cr);
  cairo_close_path(c.cr);
  c.pen.Shade(Hex(0x6FD64F));
  if (flower) {
    for (int i = 0; i < 5; ++i) {
      // Petals fan over the upper half from pi to 2 pi, each turned to its own direction.
      double a = kPi + i * kPi / 4;
      AddEllipse(c.cr, x + std::cos(a) * 10 - r * 0.3, y - 8 + std::sin(a) * 8, 10, 5, a);
      c.pen.Shade(Hex(0xFFA9C9));
    }
    AddCircle(c.cr, x - r * 0.3, y - 8, 5);
    c.pen.Fill(Hex(0xFFE45C));
  }
}

void Pond(Ctx& c) {
  PaintSky(c, 300);
  PaintLand(c, 300, 360);
  for (int i = 0; i < 2; ++i) {
    DrawRoundTree(c.pen, i ? c.rng.Range(440, 520) : c.rng.Range(40, 120), 370, 150, Hex(0x5CC45A),
                  false, Hex(0));
  }
  // The larger green ellipse shows around the water as the bank.
  AddEllipse(c.cr, 280, 470, 330, 110);
  c.pen.Fill(Hex(0x9BE07A));
  AddEllipse(c.cr, 280, 472, 300, 92);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 380, 0, 560);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.8, 0.97);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.55, 0.88);
  // The context holds its own reference to the gradient, so ours is released after the fill.
  // Leaving out the destroy would leak a pattern per picture.
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 5; ++i) {
    double x = c.rng.Range(80, 480), y = c.rng.Range(420, 530);
    AddEllipse(c.cr, x, y, 30, 7);
    c.pen.Line(Hex(0xFFFFFF, 0.55), 2.5);
  }
  // Reeds.
  for (int side : {0, 1}) {
    double x0 = side ? 500 : 30;
    for (int i = 0; i < 4; ++i) {
      double x = x0 + i * 12;
      cairo_move_to(c.cr, x, 470);
      // Stems bend towards the middle of the pond on both sides, and each next one is 10 shorter.
      cairo_curve_to(c.cr, x + 2, 420, x - 4, 380, x + (side ? -6 : 6), 340 + i * 10);
      Tube(c.pen, 4, Hex(0x4CB84F));
      // Reeds 0 and 2 carry a brown head, placed around the tip of the stem.
      if (i % 2 == 0) {
        AddRoundedRect(c.cr, x + (side ? -6 : 6) - 6, 340 + i * 10, 12, 36, 6);
        c.pen.Shade(Hex(0x9C6B3E));
      }
    }
  }
  LilyPad(c, 130, 520, 44, true);
  LilyPad(c, 440, 430, 36, false);
  LilyPad(c, 460, 520, 40, c.rng.Chance(0.5));
  bool flip = c.rng.Chance(0.5);
  switch (c.subject % 3) {
    case 0:
      // The pad has to be there before the frog that sits on it.
      LilyPad(c, 280, 500, 120, false);
      Stand(c, 280, 505, 250, flip, [](const Pen& p) { DrawFrog(p); });
      break;
    case 1:
      Place(c.pen, 270, 430, 240, flip, [](const Pen& p) { DrawDuck(p, true); });
      for (int i = 0; i < 2; ++i) {
        // Ducklings line up on the right when flipped and on the left otherwise, 70 apart and a
        // little lower each time.
        Place(c.pen, flip ? 420 + i * 70 : 140 - i * 70, 490 + i * 10, 90, flip,
              [](const Pen& p) { DrawDuck(p, true); });
      }
      break;
    default:
      // A flat rock under the turtle. Its middle line is at 500, and the offset of 81.2 below
      // brings the feet to that same height.
      AddEllipse(c.cr, 280, 500, 150, 36);
      c.pen.Shade(Hex(0xB8B2C8));
      // The walking turtle's feet end at y = 58 in its box.
      Place(c.pen, 280, 500 - 58 * 280 / 200.0, 280, flip,
            [](const Pen& p) { DrawTurtle(p, false); });
      break;
  }
  // A dragonfly.
  double dx = c.rng.Range(100, 460), dy = c.rng.Range(160, 230);
  for (int side : {-1, 1}) {
    // Four wings collected in one path, so the see-through colour does not add up where they
    // overlap.
    AddEllipse(c.cr, dx + side * 16, dy - 6, 18, 6, side * 0.2);
    AddEllipse(c.cr, dx + side * 14, dy + 4, 15, 5, -side * 0.2);
  }
  Pen wing = c.pen;
  wing.width = 1.5;
  wing.Fill(Hex(0xE8F6FF, 0.8));
  AddEllipse(c.cr, dx, dy + 10, 4, 22);
  wing.Fill(Hex(0x4FB8FF));
}

void Dino(Ctx& c) {
  // A copy again, as the palette table is shared and constant.
  Sky sky = *c.sky;
  sky.far = Hex(0xA8D88A);
  c.sky = &sky;
  PaintSky(c, 320);
  Place(c.pen, c.rng.Chance(0.5) ? 140 : 420, 250, 220, false,
        [](const Pen& p) { DrawVolcano(p); });
  DrawHills(c.pen, c.rng, 340, 20, 3, W, Hex(0x9ACD6A), true);
  DrawPalmTree(c.pen, c.rng.Range(20, 80), 420, 240, 0.3);
  DrawPalmTree(c.pen, c.rng.Range(480, 540), 430, 220, -0.3);
  DrawHills(c.pen, c.rng, 430, 12, 2, W, Hex(0xB9D977), true);
  for (int i = 0; i < 5; ++i) {
    double fx = c.rng.Range(20, 540), fy = c.rng.Range(460, 540);
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(c.cr, fx, fy);
      // Five fronds from one root. The factor k bends them outwards: -2 ends 44 to the left, 0
      // goes straight up.
      cairo_curve_to(c.cr, fx + k * 8, fy - 20, fx + k * 16, fy - 30, fx + k * 22, fy - 26);
    }
    c.pen.Line(Hex(0x4CAF50), 5);
  }
  // A nest of spotted eggs.
  double ex = c.rng.Chance(0.5) ? 90 : 470;
  for (int i = 0; i < 3; ++i) {
    Stand(c, ex - 30 + i * 30, 520, 50, false,
          [&, col = kBright[(i + 3) % 8]](const Pen& p) { DrawEgg(p, Lighter(col, 0.3)); });
  }
  // Painted over the eggs: it starts at 508 while their boxes end at 520, so they seem to sit
  // inside.
  AddEllipse(c.cr, ex, 522, 56, 14);
  c.pen.Shade(Hex(0xC48A52));
  Shadow(c, 280, 540, 260);
  Color body = c.rng.Pick<Color>(
      {Hex(0x7ED957), Hex(0x4FC3A1), Hex(0xB58CFF), Hex(0xFF9B5A), Hex(0x6FB8FF)});
  bool flip = c.rng.Chance(0.5);
  switch (c.subject % 4) {
    case 0:
      Stand(c, 280, 545, 340, flip, [&](const Pen& p) { DrawLongNeckDino(p, body); });
      break;
    case 1:
      Stand(c, 280, 545, 320, flip, [&](const Pen& p) { DrawRexDino(p, body); });
      break;
    case 2:
      Stand(c, 280, 545, 320, flip, [&](const Pen& p) { DrawStegoDino(p, body); });
      break;
    default: {
      // A grown-up and a little one.
      Color baby = c.BrightExcept(body);
      Stand(c, 250, 545, 330, false, [&](const Pen& p) { DrawLongNeckDino(p, body); });
      Stand(c, 460, 548, 150, true, [&](const Pen& p) { DrawRexDino(p, baby); });
      break;
    }
  }
}

void Pets(Ctx& c) {
  const Color walls[] = {Hex(0xFFE9C7), Hex(0xD9ECFF), Hex(0xFFDDE8), Hex(0xE2F5D4)};
  cairo_rectangle(c.cr, 0, 0, W, W);
  c.pen.FillFlat(walls[c.mood]);
  for (double x = 20; x < W; x += 60) {
    cairo_rectangle(c.cr, x, 0, 16, 400);
  }
  SetColor(c.cr, WithAlpha(Darker(walls[c.mood], 0.08), 0.6));
  cairo_fill(c.cr);
  // Window with curtains.
  double wx = c.rng.Chance(0.5) ? 150 : 410;
  AddRoundedRect(c.cr, wx - 80, 50, 160, 170, 16);
  c.pen.Fill(Hex(0xFFFFFF));
  AddRoundedRect(c.cr, wx - 66, 64, 132, 142, 10);
  c.pen.Shade(Hex(0x8FD8F2));
  DrawSun(c.pen, wx + 30, 100, 18, Hex(0xFFD23F), false);
  DrawCloud(c.pen, wx - 20, 150, 70, Hex(0xFFFFFF));
  cairo_save(c.cr);
  // The glass outline is added again because the earlier paint call used it up; as a clip it keeps
  // the hill within the pane.
  AddRoundedRect(c.cr, wx - 66, 64, 132, 142, 10);
  cairo_clip(c.cr);
  DrawHills(c.pen, c.rng, 190, 10, 2, 206, Hex(0x7ED957), false);
  cairo_restore(c.cr);
  cairo_move_to(c.cr, wx, 64);
  cairo_line_to(c.cr, wx, 206);
  c.pen.Line(Hex(0xFFFFFF), 6);
  Color curtain = c.rng.Pick<Color>({Hex(0xFF8FB8), Hex(0x7FD3FF), Hex(0xFFC16B), Hex(0xB58CFF)});
  // One outline serves both curtains: side mirrors the horizontal offsets around the window.
  for (int side : {-1, 1}) {
    cairo_new_sub_path(c.cr);
    cairo_move_to(c.cr, wx + side * 96, 40);
    cairo_line_to(c.cr, wx + side * 50, 40);
    cairo_curve_to(c.cr, wx + side * 60, 120, wx + side * 90, 160, wx + side * 70, 240);
    cairo_line_to(c.cr, wx + side * 100, 240);
    cairo_close_path(c.cr);
    c.pen.Shade(curtain);
  }
  // A picture on the wall.
  double px = wx < 280 ? 430 : 120;
  // Hangs on the opposite half of the wall from the window.
  AddRoundedRect(c.cr, px - 44, 90, 88, 72, 8);
  c.pen.Fill(Hex(0xC48A52));
  AddRoundedRect(c.cr, px - 34, 100, 68, 52, 4);
  c.pen.FillFlat(Hex(0xFFF6E4));
  AddHeart(c.cr, px, 126, 16);
  c.pen.Fill(Hex(0xFF5A8A));
  // Wooden floor and a round rug.
  cairo_rectangle(c.cr, 0, 400, W, 160);
  c.pen.ShadeFlat(Hex(0xD9A066));
  for (double y = 430; y < W; y += 34) {
    cairo_move_to(c.cr, 0, y);
    cairo_line_to(c.cr, W, y);
  }
  c.pen.Line(Hex(0xC48A52), 3);
  Color rug = c.rng.Pick<Color>({Hex(0x7FD3FF), Hex(0xFF8FB8), Hex(0xB5E48C), Hex(0xFFD27F)});
  AddEllipse(c.cr, 280, 500, 230, 50);
  c.pen.Fill(rug);
  AddEllipse(c.cr, 280, 500, 180, 36);
  c.pen.Line(Hex(0xFFFFFF, 0.8), 6);
  // A potted plant.
  double plx = wx < 280 ? 500 : 60;
  cairo_move_to(c.cr, plx, 380);
  for (int k = -1; k <= 1; ++k) {
    // Subtracting a negative value lowers the outer leaves: the middle one is at 330, the others
    // at 340.
    AddEllipse(c.cr, plx + k * 18, 330 - std::abs(k) * -10, 14, 34, k * 0.5);
  }
  c.pen.Shade(Hex(0x5CC45A));
  // The pot follows the leaves and hides their lower ends.
  AddPolygon(c.cr, {plx - 30, 360, plx + 30, 360, plx + 22, 420, plx - 22, 420});
  c.pen.Shade(Hex(0xFF8A5B));
  Species kinds[] = {Species::kCat, Species::kDog, Species::kBunny, Species::kMouse};
  Species sp = kinds[c.subject % 4];
  int coat = c.rng.Int(0, 3);
  bool flip = c.rng.Chance(0.5);
  Stand(c, 280, 530, 300, flip, [&](const Pen& p) { DrawChibi(p, sp, coat); });
  double tx = flip ? 150 : 410;
  // The cases follow the order of kinds, so each animal gets its matching toy. Reordering one list
  // means reordering the other.
  switch (c.subject % 4) {
    case 0:
      Stand(c, tx, 540, 80, false, [&, y = c.Bright()](const Pen& p) { DrawYarn(p, y); });
      break;
    case 1:
      c.pen.Union(Hex(0xFFF6E4), [&] {
        AddRoundedRect(c.cr, tx - 28, 514, 56, 12, 4);
        for (int side : {-1, 1}) {
          AddCircle(c.cr, tx + side * 28, 513, 9);
          AddCircle(c.cr, tx + side * 28, 527, 9);
        }
      });
      break;
    case 2:
      AddPolygon(c.cr, {tx - 30, 506, tx + 30, 520, tx - 30, 534});
      c.pen.Shade(Hex(0xFF8A2A));
      for (int k = -1; k <= 1; ++k) {
        AddEllipse(c.cr, tx - 40, 520 + k * 8, 12, 5, k * 0.4);
        c.pen.Shade(Hex(0x6FD64F));
      }
      break;
    default:
      AddPolygon(c.cr, {tx - 34, 536, tx + 34, 536, tx + 34, 504});
      c.pen.Shade(Hex(0xFFD23F));
      AddCircle(c.cr, tx + 14, 526, 5);
      AddCircle(c.cr, tx + 24, 516, 3.5);
      c.pen.FillFlat(Hex(0xE8B52E));
      break;
  }
}

using Painter = void (*)(Ctx&);
// The position is the scene number that SceneOf returns, so reordering gives existing puzzles
// other pictures. A kSceneCount larger than this list would leave null entries that PaintPicture
// calls.
const Painter kPainters[kSceneCount] = {Farm,   Underwater, Street, Garden,   Space, Savanna,
                                        House,  Train,      Birds,  Beach,    Robot, Winter,
                                        Forest, Sweets,     Pond,   SkyScene, Dino,  Pets};

// ---- Festive touches for the daily bonus -------------------------------------------------

void Confetti(cairo_t* cr, Rng& rng, double x, double y) {
  Color col = kBright[rng.Int(0, 7)];
  double a = rng.Range(0, kPi), s = rng.Range(5, 9);
  switch (rng.Int(0, 2)) {
    case 0:
      AddEllipse(cr, x, y, s, s * 0.45, a);
      break;
    case 1:
      AddStar(cr, x, y, s * 1.1, s * 0.5, 5, a);
      break;
    default:
      AddCircle(cr, x, y, s * 0.55);
      break;
  }
  SetColor(cr, col);
  // Keeps the path so that the white edge can be stroked along the same shape.
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// y is the height at both ends and sag the drop in the middle.
void Bunting(const Pen& p, Rng& rng, double y, double sag) {
  cairo_t* cr = p.cr;
  // The product 4 t (1 - t) is 0 at the ends and 1 halfway, so y = 8 and sag = 40 hang from 8 down
  // to 48.
  auto at = [&](double t) { return y + sag * 4 * t * (1 - t); };
  cairo_move_to(cr, -10, at(0));
  for (int i = 1; i <= 30; ++i) {
    double t = i / 30.0;
    cairo_line_to(cr, -10 + t * 580, at(t));
  }
  p.InkLine(2.5);
  int n = 11;
  int offset = rng.Int(0, 7);
  for (int i = 0; i < n; ++i) {
    // A pennant fills the middle 70% of its slot. Its upper corners lie on the string, because the
    // same function gives their height.
    double t0 = (i + 0.15) / n, t1 = (i + 0.85) / n, tm = (i + 0.5) / n;
    double x0 = -10 + t0 * 580, x1 = -10 + t1 * 580, xm = -10 + tm * 580;
    AddPolygon(cr, {x0, at(t0), x1, at(t1), xm, at(tm) + 40});
    Pen fp = p;
    fp.width = 2;
    fp.Shade(kBright[(i + offset) % 8]);
  }
}

// s scales the whole bow around the knot at (x, y). The knot is painted last, as it covers the
// point where loops and tails meet.
void Bow(const Pen& p, double x, double y, double s, const Color& c) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * s * 1.4, y - s * 1.1, x + side * s * 1.6, y + s * 0.8, x, y);
    cairo_close_path(cr);
    p.Shade(c);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + side * s * 0.8, y + s * 1.5);
    cairo_line_to(cr, x + side * s * 0.35, y + s * 1.35);
    cairo_line_to(cr, x + side * s * 0.2, y + s * 1.6);
    cairo_close_path(cr);
    p.Shade(Darker(c, 0.1));
  }
  AddCircle(cr, x, y, s * 0.32);
  p.Shade(Lighter(c, 0.1));
}

// Gets its generator by value and starts with a fresh pen, so nothing here depends on the scene's
// state. The style repeats after four.
void Festive(cairo_t* cr, Rng rng, int style) {
  Pen p{cr};
  switch (style % 4) {
    case 0:
      Bunting(p, rng, 8, 40);
      for (int i = 0; i < 22; ++i) Confetti(cr, rng, rng.Range(10, 550), rng.Range(70, 200));
      break;
    case 1:
      // A confetti frame all around the picture.
      for (int i = 0; i < 110; ++i) {
        // The whole part of t names the edge and the fraction the place along it: 1.25 is the
        // right edge, a quarter of the way down. d is the distance inwards.
        double t = rng.Range(0, 4), d = rng.Range(6, 26);
        double along = (t - std::floor(t)) * W;
        double x = 0, y = 0;
        switch (static_cast<int>(t)) {
          case 0:
            x = along;
            y = d;
            break;
          case 1:
            x = W - d;
            y = along;
            break;
          case 2:
            x = along;
            y = W - d;
            break;
          default:
            x = d;
            y = along;
            break;
        }
        Confetti(cr, rng, x, y);
      }
      break;
    case 2: {
      // Gift ribbons across one corner, tied in a bow.
      Color ribbon = rng.Pick<Color>({Hex(0xFF4F7A), Hex(0xB58CFF), Hex(0xFFB52E)});
      double rx = rng.Chance(0.5) ? 70 : W - 70, ry = 70;
      // Both bands reach 5 beyond the picture, which keeps their end outlines hidden, and they
      // cross where the bow is tied.
      cairo_rectangle(cr, rx - 14, -5, 28, W + 10);
      cairo_rectangle(cr, -5, ry - 14, W + 10, 28);
      Pen rp = p;
      rp.width = 2.5;
      rp.Shade(ribbon);
      cairo_move_to(cr, rx - 7, 0);
      cairo_line_to(cr, rx - 7, W);
      cairo_move_to(cr, 0, ry - 7);
      cairo_line_to(cr, W, ry - 7);
      p.Line(Hex(0xFFFFFF, 0.5), 3);
      Bow(rp, rx, ry, 42, ribbon);
      for (int i = 0; i < 12; ++i) {
        // Keeps confetti off the bow: it starts at 140 when the bow is on the left and stops at
        // 420 when it is on the right.
        Confetti(cr, rng, rx < W / 2 ? rng.Range(140, 540) : rng.Range(20, 420), rng.Range(10, 40));
      }
      break;
    }
    default: {
      // A garland of stars and balloons in the top corners.
      cairo_move_to(cr, -10, 20);
      cairo_curve_to(cr, 180, 100, 380, 100, 570, 20);
      p.InkLine(2.5);
      for (int i = 0; i < 9; ++i) {
        double t = (i + 0.5) / 9;
        double x = -10 + t * 580;
        // Follows the height of the curve above: with both inner points at 100 it is 20 + 80 * 3 t
        // (1 - t), and 4 * 0.75 is that 3. The last 14 hangs the star below the string, so the
        // middle one is at 94.
        double y = 20 + 80 * 4 * t * (1 - t) * 0.75 + 14;
        AddStar(cr, x, y, 17, 8, 5, rng.Range(-0.2, 0.2));
        Pen sp = p;
        sp.ink = Hex(0xC9901E);
        sp.width = 2.2;
        sp.Shade(i % 2 ? Hex(0xFFE04D) : Hex(0xFFB52E));
      }
      Place(p, 40, 120, 110, false, [&](const Pen& q) { DrawPartyBalloon(q, kBright[0]); });
      Place(p, 520, 130, 110, false, [&](const Pen& q) { DrawPartyBalloon(q, kBright[4]); });
      break;
    }
  }
  // A thin golden frame marks every bonus picture.
  AddRoundedRect(cr, 5, 5, W - 10, W - 10, 18);
  SetColor(cr, Hex(0xFFC93D));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  // The stroke used up the path, so it is built again for a thin light line along the middle of
  // the gold.
  AddRoundedRect(cr, 5, 5, W - 10, W - 10, 18);
  SetColor(cr, Hex(0xFFF3B0, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

// Separate bases give a daily and a normal puzzle with the same number different seeds. Mix maps
// different inputs to different outputs, so numbers of one kind cannot share a seed. Changing a
// constant redraws the existing pictures.
uint64_t PuzzleSeed(const PuzzleId& id) {
  return Rng::Mix((id.daily ? 0xDA11B0005ull : 0x9A77E2ull) * 1000003ull +
                  static_cast<uint64_t>(id.number));
}

// Numbers start at 1, and daily puzzles continue after the normal ones. A number of 0 would give
// -1 for a normal puzzle and an index outside the painter table.
static int GlobalIndex(const PuzzleId& id) {
  return id.daily ? kNormalPuzzles + id.number - 1 : id.number - 1;
}

// Neighbouring numbers get different scenes, as the index walks through the list and starts over.
int SceneOf(const PuzzleId& id) {
  return GlobalIndex(id) % kSceneCount;
}

// The same id leads to the same seed and choices, so a picture can be painted again at need and
// does not have to be stored.
void PaintPicture(cairo_t* cr, const PuzzleId& id) {
  int g = GlobalIndex(id);
  // How often the scene list has been completed; it moves on by one each time a scene comes round
  // again.
  int round = g / kSceneCount;
  Ctx c{cr, Pen{cr}, Rng(PuzzleSeed(id))};
  // Subjects cycle first, moods after them, so a scene never repeats the same pairing.
  c.subject = round;
  // Adding the scene number gives neighbours in a round different moods. For scene 0, rounds 0 to
  // 3 yield 0, 2, 0 and 1; the remainder keeps the result within the four palettes.
  c.mood = (round / 3 + 2 * (round % 3) + SceneOf(id)) % 4;
  c.sky = &kSkies[c.mood];
  // The mirroring below is confined by this save and its restore, so the decorations are painted
  // unmirrored.
  cairo_save(cr);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_paint(cr);
  if (c.rng.Chance(0.5)) {
    // The shift must come before the negative scale: together they map x to W - x, whereas the
    // scale alone would move the picture off the left side.
    cairo_translate(cr, W, 0);
    cairo_scale(cr, -1, 1);
  }
  kPainters[SceneOf(id)](c);
  cairo_restore(cr);
  // Another seed keeps decorations and scene apart, so changes to one leave the other as it was.
  // Daily 1 gets style 0, daily 5 the same again.
  if (id.daily) Festive(cr, Rng(PuzzleSeed(id) ^ 0xF00Dull), id.number - 1);
}

}  // namespace artgen
