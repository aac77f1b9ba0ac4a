/*
 * Paints the character parts, icons, controls and logos of the game's interface with cairo, and
 * returns them as a list of images to render. TeachingImages draws nothing itself: each entry
 * pairs an output path and pixel size with a callback, and the painter behind it uses fixed
 * coordinates chosen for that size, so the two must change together. Images meant to stretch also
 * carry slicing borders. Heads, scarves and logos are repeated for every palette, while the other
 * images exist once. Within a painter later shapes cover earlier ones, so statement order is part
 * of the picture.
 */
#include "Teaching.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Draw.h"

namespace artgen {
namespace {

const Color kInk = Hex(0x3B2A48);

// Both names end up in output paths, so editing one renames files: the Spanish entry gives
// "Character/Head Spanish.png" and "Character/Scarf Spanish.png", but "UI/Logo Español.png".
struct Palette {
  const char* skin;      // the rig's skin name
  const char* language;  // the language as the game names it
  // The scarf colour also fills the ribbon behind the logo's white subtitle, so a change shows in
  // both places.
  Color petal, petalTip, scarf, stripe;
  const char* subtitle;
};

const Palette kPalettes[] = {
    {"English", "English", Hex(0x6FA8FF), Hex(0xFF6B81), Hex(0x2F5FD0), Hex(0xFFFFFF),
     "Math Puzzles"},
    {"Spanish", "Español", Hex(0xFF8A3D), Hex(0xFFD23F), Hex(0xE8384F), Hex(0xFFD23F),
     "Puzles de números"},
    {"French", "Français", Hex(0x8FB8FF), Hex(0xFFFFFF), Hex(0x2F5FD0), Hex(0xFF5A5A),
     "Puzzles de calcul"},
    {"German", "Deutsch", Hex(0xFFC93A), Hex(0xFF6B3D), Hex(0x3B2A48), Hex(0xFFC93A),
     "Rechen-Puzzles"},
    {"Portuguese", "Português", Hex(0x5CD27A), Hex(0xFFD23F), Hex(0x2FA34F), Hex(0xFF5A5A),
     "Quebra-cabeças"},
};

// Ten petals sit 36 degrees apart, each turned to point outwards. With r = 116 their centres lie
// about 90 from the middle and they span roughly 51 to 130, so the face of radius 72 hides their
// inner ends.
void Petals(const Pen& p, double cx, double cy, double r, const Palette& c) {
  for (int i = 0; i < 10; ++i) {
    double a = i * kPi / 5;
    AddEllipse(p.cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, r * 0.34, r * 0.2,
               a);
    // An even number of petals keeps the two colours alternating all the way round: petal 9 and
    // petal 0 still differ.
    p.Shade(i % 2 ? c.petal : Mix(c.petal, c.petalTip, 0.55));
  }
}

// A round, smiling face in a ring of petals; the mouth is its own part so it can talk.
void Head(cairo_t* cr, const Palette& c) {
  Pen p{cr, kInk, 5};
  Petals(p, 132, 132, 116, c);
  AddCircle(cr, 132, 132, 72);
  p.Shade(Hex(0xFFE28A));
  AddEllipse(cr, 88, 150, 14, 9);
  // The colour set here stays current on the context, so it serves both cheeks.
  SetColor(cr, Hex(0xFF8FA3, 0.7));
  cairo_fill(cr);
  AddEllipse(cr, 176, 150, 14, 9);
  cairo_fill(cr);
  DrawEye(p, 106, 118, 13);
  DrawEye(p, 158, 118, 13);
}

void Mouth(cairo_t* cr) {
  Pen p{cr, kInk, 4};
  AddEllipse(cr, 34, 22, 30, 18);
  p.Fill(Hex(0xB8344F));
  AddEllipse(cr, 34, 32, 16, 7);
  SetColor(cr, Hex(0xFF8FA3));
  cairo_fill(cr);
}

void Body(cairo_t* cr) {
  Pen p{cr, kInk, 5};
  AddRoundedRect(cr, 44, 10, 52, 160, 26);
  p.Shade(Hex(0x4CC93A));
  // Drawn after the stem, so the mound covers its foot: the stem runs down to y = 170 and the
  // mound starts at 138.
  AddEllipse(cr, 70, 160, 58, 22);
  p.Shade(Hex(0xC9864A));
}

void Leaf(cairo_t* cr, bool left) {
  Pen p{cr, kInk, 4};
  if (left) {
    // Together these map x to 124 - x, the width of the image, so the leaf's base moves from 6 to
    // 118. The flip alone would put everything at negative x, outside the picture. The transform
    // is still in force on return.
    cairo_translate(cr, 124, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_move_to(cr, 6, 40);
  cairo_curve_to(cr, 30, 2, 96, 0, 118, 30);
  cairo_curve_to(cr, 90, 74, 30, 74, 6, 40);
  cairo_close_path(cr);
  p.Shade(Hex(0x5CD65A));
  cairo_move_to(cr, 12, 40);
  cairo_line_to(cr, 100, 32);
  p.Line(Hex(0x2FA34F), 3);
}

void Scarf(cairo_t* cr, const Palette& c) {
  Pen p{cr, kInk, 4};
  AddRoundedRect(cr, 6, 10, 156, 44, 22);
  p.Shade(c.scarf);
  // Stripes start at x = 30, 64, 98 and 132; the last ends at 144, inside the scarf's right edge
  // at 162.
  for (int i = 0; i < 4; ++i) {
    AddRoundedRect(cr, 30 + i * 34, 12, 12, 40, 6);
    SetColor(cr, WithAlpha(c.stripe, 0.85));
    cairo_fill(cr);
  }
}

// A speech bubble with its tail pointing left, towards the character.
void SpeechBubble(cairo_t* cr) {
  Pen p{cr, Hex(0x5B6FA8), 5};
  p.Union(
      Hex(0xFFFFFF),
      [&] {
        AddRoundedRect(cr, 34, 10, 470, 220, 60);
        // The tail's base is at x = 44, 10 inside the body's left edge, so the shapes overlap
        // instead of merely touching. It also stays below the rounded corner, which ends at y =
        // 70.
        AddPolygon(cr, {44, 84, 4, 64, 44, 140});
      },
      false);
}

// The path is built three times because cairo_stroke clears it. Strokes straddle the path, so half
// of each width falls outside the arrow: 14 of white, then 4 more of the translucent dark.
void IconNext(cairo_t* cr) {
  AddPolygon(cr, {226, 128, 136, 42, 136, 214});
  AddRoundedRect(cr, 32, 98, 124, 60, 22);
  SetColor(cr, WithAlpha(kInk, 0.45));
  cairo_set_line_width(cr, 36);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  AddPolygon(cr, {226, 128, 136, 42, 136, 214});
  AddRoundedRect(cr, 32, 98, 124, 60, 22);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 28);
  cairo_stroke(cr);
  AddPolygon(cr, {226, 128, 136, 42, 136, 214});
  AddRoundedRect(cr, 32, 98, 124, 60, 22);
  Pen{cr}.ShadeFlat(Hex(0x4CD137));
}

// Draws one line of UTF-8 text centred on cx. It leaves its own font and size selected on the
// context.
void Letters(cairo_t* cr, const char* text, double cx, double baseline, double size, bool bold,
             const Color& fill, const Color& edge, double edgeWidth) {
  cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the visible ink, not the advance. With cx = 300, width 200 and bearing 3 the pen
  // starts at 197, so the ink runs from 200 to 400.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_text_path(cr, text);
  SetColor(cr, edge);
  cairo_set_line_width(cr, edgeWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path for the fill, which then covers the inner half of the edge; an edgeWidth of 5
  // shows as 2.5.
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

// The game's name in bright letters, with the language's own subtitle on a ribbon.
void Logo(cairo_t* cr, const Palette& c) {
  const char* name = "Numbloom";
  const Color colors[] = {Hex(0xFF5A5A), Hex(0xFF9B2E), Hex(0xFFD23F), Hex(0x4CD137),
                          Hex(0x4FB8FF), Hex(0x8C6BFF), Hex(0xFF6BB5), Hex(0xFF9B2E)};
  cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 118);
  cairo_text_extents_t word;
  cairo_text_extents(cr, name, &word);
  // The word fills the width with room for its outline, whatever the font's metrics.
  double fit = std::min(1.0, 520.0 / (word.x_advance + 2 * 8));
  // Only the glyphs shrink, not the 2 units after each of the 8 letters. An advance of 634 at size
  // 118 gives fit = 520 / 650 = 0.8 and size 94.4. The 8 in these sums must follow the length of
  // the name.
  cairo_set_font_size(cr, 118 * fit);
  // Measured again because the starting x depends on the advance at the final size.
  cairo_text_extents(cr, name, &word);
  double x = 300 - (word.x_advance + 2 * 8) / 2;
  for (int i = 0; name[i]; ++i) {
    // Takes one byte per letter, so the name must be plain ASCII; a piece of a longer UTF-8
    // sequence would be invalid text to cairo.
    char letter[2] = {name[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    // y grows downwards, so even letters sit low, on baseline 144, and odd ones high, on 128.
    double lift = (i % 2 ? -8 : 8);
    cairo_save(cr);
    cairo_move_to(cr, x, 136 + lift);
    cairo_text_path(cr, letter);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Widest stroke first: the ink then leaves 7.5 of white showing outside its own 3.5. Swapping
    // the two would bury the ink.
    cairo_stroke_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColor(cr, colors[i % 8]);
    cairo_fill(cr);
    cairo_restore(cr);
    x += e.x_advance + 2;
  }
  Pen p{cr, kInk, 4};
  AddRoundedRect(cr, 90, 160, 420, 60, 30);
  p.Shade(c.scarf);
  // Unlike the name, the subtitle is not scaled to fit, so at size 36 it has to be short enough
  // for the 420-wide ribbon.
  Letters(cr, c.subtitle, 300, 204, 36, true, Hex(0xFFFFFF), WithAlpha(kInk, 0.6), 5);
}

void Globe(cairo_t* cr) {
  Pen p{cr, Hex(0xFFFFFF), 12};
  AddCircle(cr, 128, 128, 96);
  p.Shade(Hex(0x4FB8FF));
  Pen ink{cr, kInk, 5};
  AddEllipse(cr, 100, 100, 34, 26, 0.4);
  ink.Fill(Hex(0x5CD65A));
  AddEllipse(cr, 166, 164, 30, 22, -0.3);
  ink.Fill(Hex(0x5CD65A));
  // Traces the rim again in ink, narrower than the white pen's 12, so white remains on both sides
  // of the line.
  AddCircle(cr, 128, 128, 96);
  ink.Outline();
}

void Star(cairo_t* cr) {
  Pen p{cr, kInk, 6};
  // The start angle of -pi/2 points up. The centre is below 128 because a five-pointed star
  // reaches less far down than up: about 91 against 112.
  AddStar(cr, 128, 134, 112, 50, 5, -kPi / 2);
  p.Shade(Hex(0xFFD23F));
  AddEllipse(cr, 104, 96, 22, 10, -0.5);
  SetColor(cr, Hex(0xFFFFFF, 0.7));
  cairo_fill(cr);
}

void Reset(cairo_t* cr) {
  Pen p{cr};
  // cairo_arc draws a line from any current point to its start; a new sub-path rules that out. The
  // arc sweeps clockwise from -63 to 261 degrees, leaving a 36 degree gap near the top, and the
  // arrowhead drawn last covers its starting end.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, 132, 78, -kPi * 0.35, kPi * 1.45);
  p.Line(WithAlpha(kInk, 0.45), 58);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, 132, 78, -kPi * 0.35, kPi * 1.45);
  p.Line(Hex(0xFFFFFF), 46);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, 132, 78, -kPi * 0.35, kPi * 1.45);
  p.Line(Hex(0xFF5A5A), 26);
  AddPolygon(cr, {150, 24, 224, 68, 150, 104});
  Pen{cr, Hex(0xFFFFFF), 8}.Fill(Hex(0xFF5A5A));
}

void Mail(cairo_t* cr) {
  Pen p{cr, kInk, 6};
  AddRoundedRect(cr, 28, 64, 200, 136, 20);
  p.Shade(Hex(0xFFFFFF));
  cairo_move_to(cr, 34, 72);
  cairo_line_to(cr, 128, 140);
  cairo_line_to(cr, 222, 72);
  p.Line(Hex(0xFF9B2E), 10);
}

void Lock(cairo_t* cr) {
  Pen p{cr, kInk, 6};
  cairo_new_sub_path(cr);
  // From pi to 2 pi is the upper half, as y points down. The ends stop at y = 106, where the body
  // drawn next overlaps them.
  cairo_arc(cr, 128, 106, 52, kPi, 2 * kPi);
  p.Line(Hex(0xA7B1C4), 22);
  AddRoundedRect(cr, 56, 104, 144, 116, 22);
  p.Shade(Hex(0xFFC93A));
  AddCircle(cr, 128, 150, 14);
  p.Fill(kInk);
}

void Trophy(cairo_t* cr) {
  Pen p{cr, kInk, 6};
  // Built from the bottom up: the stem overlaps the base, and the cup then covers the top of the
  // stem.
  AddRoundedRect(cr, 84, 196, 88, 30, 10);
  p.Shade(Hex(0x8C6BFF));
  AddRoundedRect(cr, 112, 150, 32, 52, 8);
  p.Shade(Hex(0xFFC93A));
  cairo_move_to(cr, 60, 40);
  cairo_line_to(cr, 196, 40);
  cairo_curve_to(cr, 196, 130, 160, 160, 128, 160);
  cairo_curve_to(cr, 96, 160, 60, 130, 60, 40);
  cairo_close_path(cr);
  p.Shade(Hex(0xFFD23F));
}

// A smiling face talking: the read-aloud voice.
void Voice(cairo_t* cr) {
  Pen p{cr, kInk, 6};
  AddCircle(cr, 104, 128, 76);
  p.Shade(Hex(0xFFC93A));
  DrawEye(p, 80, 108, 10);
  DrawEye(p, 128, 108, 10);
  AddEllipse(cr, 106, 160, 26, 18);
  p.Fill(Hex(0xB8344F));
  for (int i = 0; i < 2; ++i) {
    cairo_new_sub_path(cr);
    // Radii 54 and 80 put the waves at x = 204 and 230 at their furthest, clear of the face, which
    // ends at 180.
    cairo_arc(cr, 150, 150, 54 + i * 26, -0.55, 0.55);
    p.Line(Hex(0x4FB8FF), 12);
  }
}

// A switch knob track: on is green with the knob right, off is grey with the knob left.
void Switch(cairo_t* cr, bool on) {
  Pen p{cr, kInk, 5};
  AddRoundedRect(cr, 6, 6, 180, 84, 42);
  p.Shade(on ? Hex(0x4CD137) : Hex(0xC9CFDD));
  // Either position is concentric with the rounded end of the track (6 + 42 = 48), leaving an even
  // gap of 8 around the knob.
  AddCircle(cr, on ? 144 : 48, 48, 34);
  p.Shade(Hex(0xFFFFFF));
}

// Drawn in a 128-unit square, which Row relies on when it shrinks the tick about (64, 64).
void Tick(cairo_t* cr) {
  Pen p{cr};
  cairo_move_to(cr, 26, 68);
  cairo_line_to(cr, 54, 98);
  cairo_line_to(cr, 104, 32);
  p.Line(WithAlpha(kInk, 0.45), 30);
  cairo_move_to(cr, 26, 68);
  cairo_line_to(cr, 54, 98);
  cairo_line_to(cr, 104, 32);
  p.Line(Hex(0x4CD137), 18);
}

// Rows of the language list: a soft pill, bright when chosen.
void Row(cairo_t* cr, bool on) {
  Pen p{cr, on ? Hex(0x2F7FD0) : Hex(0x8FB8E8), 5};
  AddRoundedRect(cr, 6, 6, 500, 116, 40);
  p.Shade(on ? Hex(0xBFE3FF) : Hex(0xFFFFFF));
  if (!on) return;
  // The tick sits inside the right border, which slicing only ever scales evenly.
  cairo_save(cr);
  // Calls apply to points in reverse order: centre on the origin, shrink, then move. The tick's
  // point (104, 32) becomes (40, -32), then (24, -19.2), then (480, 44.8), well past x = 384,
  // where the 128-wide right border begins.
  cairo_translate(cr, 456, 64);
  cairo_scale(cr, 0.6, 0.6);
  cairo_translate(cr, -64, -64);
  Tick(cr);
  cairo_restore(cr);
}

// The corners end 36 in from each side, within the 40 borders, so stretching leaves them round.
void Field(cairo_t* cr) {
  Pen p{cr, Hex(0x8FB8E8), 5};
  AddRoundedRect(cr, 6, 6, 372, 116, 30);
  p.Fill(Hex(0xFFFFFF));
}

}  // namespace

std::vector<UiImage> TeachingImages() {
  auto plain = [](std::string path, int w, int h, std::function<void(cairo_t*)> paint) {
    return UiImage{path + ".png", w, h, std::move(paint), std::nullopt};
  };
  auto sliced = [](std::string path, int w, int h, std::array<int, 4> border,
                   std::function<void(cairo_t*)> paint) {
    Sidecar s;
    s.border = border;
    return UiImage{path + ".png", w, h, std::move(paint), s};
  };
  std::vector<UiImage> images = {
      plain("Character/Body", 140, 184, Body),
      plain("Character/Leaf Left", 124, 80, [](cairo_t* cr) { Leaf(cr, true); }),
      plain("Character/Leaf Right", 124, 80, [](cairo_t* cr) { Leaf(cr, false); }),
      plain("Character/Mouth", 68, 44, Mouth),
      sliced("UI/Speech Bubble", 512, 240, {70, 70, 70, 70}, SpeechBubble),
      plain("UI/Icon Next", 256, 256, IconNext),
      plain("UI/Icon Language", 256, 256, Globe),
      plain("UI/Icon Star", 256, 256, Star),
      plain("UI/Icon Reset", 256, 256, Reset),
      plain("UI/Icon Mail", 256, 256, Mail),
      plain("UI/Icon Lock", 256, 256, Lock),
      plain("UI/Icon Trophy", 256, 256, Trophy),
      plain("UI/Icon Voice", 256, 256, Voice),
      plain("UI/Icon Tick", 128, 128, Tick),
      plain("UI/Switch On", 192, 96, [](cairo_t* cr) { Switch(cr, true); }),
      plain("UI/Switch Off", 192, 96, [](cairo_t* cr) { Switch(cr, false); }),
      // Rows are shorter than the art: top and bottom borders meet in the middle, so the
      // shrunken corners keep the tick whole instead of squeezing out a middle band.
      sliced("UI/Row On", 512, 128, {64, 64, 128, 64}, [](cairo_t* cr) { Row(cr, true); }),
      sliced("UI/Row Off", 512, 128, {64, 64, 64, 64}, [](cairo_t* cr) { Row(cr, false); }),
      sliced("UI/Field", 384, 128, {40, 40, 40, 40}, Field),
  };
  // The callbacks run after this loop has ended and hold a reference to the palette. That works
  // because c refers to an element of the static array; a by-value loop variable would leave them
  // dangling.
  for (const Palette& c : kPalettes) {
    images.push_back(plain(std::string("Character/Head ") + c.skin, 264, 264,
                           [&c](cairo_t* cr) { Head(cr, c); }));
    images.push_back(plain(std::string("Character/Scarf ") + c.skin, 168, 64,
                           [&c](cairo_t* cr) { Scarf(cr, c); }));
    images.push_back(
        plain(std::string("UI/Logo ") + c.language, 600, 240, [&c](cairo_t* cr) { Logo(cr, c); }));
  }
  return images;
}

}  // namespace artgen
