/*
 * Describes the gallery's interface pictures and packs puzzle icons into sprite sheets.
 * GalleryImages paints nothing itself: it returns names, sizes and paint callbacks, and the
 * drawing happens when a callback is run with a cairo context. WriteIconAtlases works at once,
 * reading icon PNGs from disk and writing sheets with JSON descriptions, so the icons must exist
 * before it is called. Operation and level numbers are plain indexes shared by the name lists, the
 * colour tables and the sign drawing, so their order must agree in all of them.
 */
#include "Gallery.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "Draw.h"
#include "Rng.h"
#include "Scenes.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

const Color kInk = Hex(0x3B2A48);

// An operation sign drawn as thick round strokes, white inside a dark rim, centred on (cx, cy).
void Sign(cairo_t* cr, int mode, double cx, double cy, double s) {
  // Builds the strokes without painting, because the sign is stroked twice and each stroke clears
  // the path.
  auto path = [&] {
    switch (mode) {
      case 0:
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx + s, cy);
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx, cy + s);
        break;
      case 1:
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx + s, cy);
        break;
      case 2:
        // The diagonal arms go 0.75 * s along both axes, about 1.06 * s in length, which makes the
        // cross nearly as large as the plus.
        cairo_move_to(cr, cx - s * 0.75, cy - s * 0.75);
        cairo_line_to(cr, cx + s * 0.75, cy + s * 0.75);
        cairo_move_to(cr, cx + s * 0.75, cy - s * 0.75);
        cairo_line_to(cr, cx - s * 0.75, cy + s * 0.75);
        break;
      default:
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx + s, cy);
        break;
    }
  };
  Pen p{cr};
  path();
  // The wide dark pass lies under the narrower white one, and the difference is the rim. For s =
  // 13 the widths are 8.06 and 4.94, leaving about 1.56 of dark on either side. Stroking the whole
  // sign per pass keeps dark lines out of the crossing.
  p.Line(kInk, s * 0.62);
  path();
  p.Line(Hex(0xFFFFFF), s * 0.38);
  // Division has the same bar as subtraction and gets its two dots here, since they are filled
  // circles rather than strokes.
  if (mode == 3) {
    for (double dy : {-s * 0.72, s * 0.72}) {
      AddCircle(cr, cx, cy + dy, s * 0.3);
      p.Fill(Hex(0xFFFFFF));
    }
  }
}

// `edge` colours the outer disc, `face` the smaller disc on it, and `ribbon` the two bands behind.
// The table below is indexed by level.
struct Metal {
  Color face, edge, ribbon;
};
// Bronze, silver, gold: easy, medium, hard.
const Metal kMetals[3] = {{Hex(0xE0955A), Hex(0xA9622C), Hex(0x4FB8FF)},
                          {Hex(0xE9EEF6), Hex(0x9EA9BD), Hex(0x7ED957)},
                          {Hex(0xFFD54A), Hex(0xD99A12), Hex(0xFF4F7A)}};
// Each operation keeps its colour from the operation menu on the medal's centre.
const Color kModeColors[4] = {Hex(0x44C93A), Hex(0x2E9BFF), Hex(0xFF9B2E), Hex(0xB05CFF)};

// A medal in a 128-unit square, scaled to the surface: ribbon, metal rim, the operation's colour
// and sign, and one to three stars for the level.
void MedalPicture(cairo_t* cr, double size, int mode, int level) {
  // Line widths scale too: a pen of 3.5 comes out 4.375 wide at size 160 and about 1.09 at size
  // 40. The scale is not undone, so anything drawn on the context afterwards would inherit it.
  cairo_scale(cr, size / 128.0, size / 128.0);
  const Metal& m = kMetals[level];
  Pen p{cr, kInk, 3.5};
  // The ribbons go first so that the discs cover their lower ends. The second is darker, to
  // separate the bands where they cross.
  AddPolygon(cr, {28, 2, 56, 2, 76, 56, 50, 60});
  p.Shade(m.ribbon);
  AddPolygon(cr, {100, 2, 72, 2, 52, 56, 78, 60});
  p.Shade(Darker(m.ribbon, 0.18));
  AddCircle(cr, 64, 80, 45);
  p.Shade(m.edge);
  AddCircle(cr, 64, 80, 37);
  p.Shade(m.face);
  // Sits 4 units above the centre of the rim and ends at y = 100, which leaves room for the stars,
  // whose tips start at 103.
  AddCircle(cr, 64, 76, 24);
  p.Shade(kModeColors[mode]);
  Sign(cr, mode, 64, 76, 13);
  for (int i = 0; i <= level; ++i) {
    // Centres the row for any count: level 0 puts one star at 64, level 1 puts them at 56 and 72,
    // and level 2 at 48, 64 and 80.
    double x = 64 + (i - level * 0.5) * 16;
    AddStar(cr, x, 111, 8, 3.6, 5);
    Pen sp{cr, Darker(m.edge, 0.35), 2};
    sp.Shade(Hex(0xFFF3A0));
  }
  cairo_new_sub_path(cr);
  // Radius 41 is midway between the face at 37 and the rim at 45, so the shine lies on the rim
  // band.
  cairo_arc(cr, 64, 80, 41, kPi * 1.1, kPi * 1.45);
  p.Line(Hex(0xFFFFFF, 0.8), 4);
}

// The gift box in a 256 square; open: the lid tipped off and a star jumping out.
void Gift(cairo_t* cr, bool open) {
  Pen p{cr, kInk, 6};
  const Color box = Hex(0xFF5A7A), ribbon = Hex(0xFFD23F);
  // Glow and star are painted before the box and lid, so the tipped lid passes in front of the
  // star and the box hides the lower part of the glow.
  if (open) {
    FillGlow(cr, 128, 120, 10, 110, {1, 0.97, 0.6}, 0.95);
    AddStar(cr, 128, 78, 44, 20, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.Shade(Hex(0xFFE45C));
  }
  AddRoundedRect(cr, 40, 124, 176, 116, 14);
  p.Shade(box);
  AddRoundedRect(cr, 112, 124, 32, 116, 4);
  p.Shade(ribbon);
  // Limits the tilt to the lid and bow. The highlight at the end belongs to the box front and has
  // to be drawn after the restore.
  cairo_save(cr);
  if (open) {
    // The transforms apply to points in reverse order: the lid's (128, 104) moves to the origin,
    // the lid shrinks to 0.8 and turns about 29 degrees clockwise, and that point lands at (188,
    // 70). The outline shrinks with it, from 6 to 4.8.
    cairo_translate(cr, 188, 70);
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -128, -104);
  }
  AddRoundedRect(cr, 28, 92, 200, 42, 12);
  p.Shade(Lighter(box, 0.12));
  AddRoundedRect(cr, 110, 92, 36, 42, 4);
  p.Shade(ribbon);
  // The bow.
  AddEllipse(cr, 100, 74, 30, 20, -0.4);
  p.Shade(ribbon);
  AddEllipse(cr, 156, 74, 30, 20, 0.4);
  p.Shade(ribbon);
  AddCircle(cr, 128, 84, 14);
  p.Shade(Darker(ribbon, 0.1));
  cairo_restore(cr);
  AddRoundedRect(cr, 52, 140, 40, 16, 8);
  SetColor(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
}

// A daily-bonus puzzle not yet won: a wrapped card with a padlock.
void LockedPicture(cairo_t* cr) {
  Pen p{cr, kInk, 4};
  AddRoundedRect(cr, 2, 2, 196, 196, 26);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 200, 200);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.72, 0.56, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.48, 0.34, 0.86);
  cairo_set_source(cr, g);
  // Keeps the card's path for the outline that follows; the gradient needs no further use, so its
  // local reference can go first.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  p.Outline();
  // Ribbon across the card, like wrapping paper.
  AddRoundedRect(cr, 86, 2, 28, 196, 2);
  p.FillFlat(Hex(0xFFD23F, 0.85));
  AddRoundedRect(cr, 2, 86, 196, 28, 2);
  p.FillFlat(Hex(0xFFD23F, 0.85));
  Rng rng(7);
  DrawTwinkles(cr, rng, 12, 12, 188, 188, 14, Hex(0xFFFFFF, 0.8));
  // The padlock.
  cairo_new_sub_path(cr);
  // The upper half circle is stroked dark, then again in a narrower metal colour, giving a 4.5
  // wide rim. Its ends stop at y = 92, the top of the body, which is painted next and hides the
  // round caps.
  cairo_arc(cr, 100, 92, 26, kPi, 2 * kPi);
  p.Line(kInk, 20);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 100, 92, 26, kPi, 2 * kPi);
  p.Line(Hex(0xC9D2E3), 11);
  AddRoundedRect(cr, 62, 92, 76, 62, 12);
  p.Shade(Hex(0xFFC83D));
  AddCircle(cr, 100, 116, 8);
  p.FillFlat(kInk);
  AddRoundedRect(cr, 96, 118, 8, 20, 3);
  p.FillFlat(kInk);
}

// A round orange button with a chunky arrow; right when `right`.
void Arrow(cairo_t* cr, bool right) {
  if (!right) {
    // Mirrors the picture by mapping x to 128 - x, so the arrow tip at 96 lands at 32. The shine
    // is mirrored too and moves to the upper right.
    cairo_translate(cr, 128, 0);
    cairo_scale(cr, -1, 1);
  }
  Pen p{cr, kInk, 5};
  AddCircle(cr, 64, 68, 56);
  p.FillFlat(Hex(0x2A1F3D, 0.25));
  AddCircle(cr, 64, 62, 56);
  p.Shade(Hex(0xFF9B2E));
  AddPolygon(cr, {46, 30, 96, 62, 46, 94});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  p.Fill(Hex(0xFFFFFF));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 64, 62, 48, kPi * 1.1, kPi * 1.45);
  p.Line(Hex(0xFFFFFF, 0.7), 6);
}

void Bar(cairo_t* cr, double w, double h, double r, const Color& fill) {
  // The shadow is the body's shape moved down by 6. Both are h - 14 tall, which leaves 4 clear
  // units on each side: for h = 112 the body covers 4 to 102 and the shadow 10 to 108.
  AddRoundedRect(cr, 4, 10, w - 8, h - 14, r);
  SetColor(cr, Hex(0x2A1F3D, 0.22));
  cairo_fill(cr);
  AddRoundedRect(cr, 4, 4, w - 8, h - 14, r);
  Pen p{cr, kInk, 4};
  p.Shade(fill);
  // The radius may exceed what this low strip can hold, and AddRoundedRect then reduces it. For h
  // = 112 and r = 44 the strip is 34.3 high, so the requested 22 becomes 17.15.
  AddRoundedRect(cr, 16, 12, w - 32, (h - 14) * 0.35, r * 0.5);
  SetColor(cr, Hex(0xFFFFFF, 0.35));
  cairo_fill(cr);
}

// A bright sky over rolling hills, with room in the middle for the pages.
void Backdrop(cairo_t* cr) {
  // Drawn on the picture's 560-wide scale (the scenery helpers span that width), then stretched.
  cairo_scale(cr, 1920.0 / kPictureSize, 1920.0 / kPictureSize);
  // Keeps the 16:9 shape on the scenery's scale: a width of 560 gives a height of 315. Positions
  // below are measured up from this bottom edge.
  const double h = kPictureSize * 1080.0 / 1920.0;
  PaintVerticalGradient(cr, 0, 0, kPictureSize, h, Hex(0x8FD8FF), Hex(0xE6F7FF));
  Pen p{cr, kInk, 1.6};
  // One generator feeds the hills, grass and flowers in turn, so changing the bumps or the tuft
  // count also moves whatever is placed later.
  Rng rng(2024);
  DrawSun(p, 500, 44, 26, Hex(0xFFD84A), true);
  DrawCloud(p, 90, 48, 90, Hex(0xFFFFFF));
  DrawCloud(p, 340, 36, 70, Hex(0xFFFFFF));
  // The far ridge stays between h - 76 and h - 64.8 and the near one between h - 46 and h - 38, so
  // they cannot cross and a band of the paler green remains visible.
  DrawHills(p, rng, h - 62, 14, 4, h, Hex(0x9BE07A), true);
  DrawHills(p, rng, h - 36, 10, 5, h, Hex(0x6CCB5F), true);
  DrawGrassTufts(p, rng, h - 26, h - 4, 30, Hex(0x4FAF45));
  // Blossoms sit 6 to 22 units above the bottom and their stems are 9.1 long, so the lowest stems
  // run off the picture.
  for (int i = 0; i < 9; ++i)
    DrawSmallFlower(p, rng.Range(12, kPictureSize - 12), rng.Range(h - 22, h - 6), 3.5,
                    rng.Pick({Hex(0xFF6B8B), Hex(0xFFD23F), Hex(0xB05CFF), Hex(0xFFFFFF)}));
}

// Owns one cairo reference and drops it on scope exit, including when an exception is thrown. It
// must not be copied, since both copies would destroy the same surface.
struct Surface {
  cairo_surface_t* s;
  ~Surface() { cairo_surface_destroy(s); }
};

// Places the icons numbered first to last, both included, row by row on one sheet, then writes the
// PNG and a JSON list of where each one lies.
void WriteSheet(const fs::path& dir, const std::string& name, int first, int last,
                const std::string& prefix, const std::function<fs::path(int)>& iconFile) {
  constexpr int kIcon = 160, kCols = 6;
  int count = last - first + 1;
  // Rounds up so a partly filled last row still gets space: 36 icons need 6 rows, 8 icons need 2.
  int rows = (count + kCols - 1) / kCols;
  Surface sheet{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCols * kIcon, rows * kIcon)};
  cairo_t* cr = cairo_create(sheet.s);
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (int n = first; n <= last; ++n) {
    fs::path file = iconFile(n);
    Surface icon{cairo_image_surface_create_from_png(file.c_str())};
    // Cairo reports a missing or damaged file through the surface's status, not a null pointer.
    // The check has to precede the division by the icon's width below.
    if (cairo_surface_status(icon.s) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(file.string() + ": cannot read the icon");
    // The cell depends on the position within this sheet, not on the puzzle number. With first =
    // 37, icon 45 has i = 8 and goes to x = 320, y = 160.
    int i = n - first, x = (i % kCols) * kIcon, y = (i / kCols) * kIcon;
    // One factor, taken from the width, serves both directions, so icons are expected to be
    // square; a taller one would reach into the row below.
    double k = static_cast<double>(kIcon) / cairo_image_surface_get_width(icon.s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, icon.s, 0, 0);
    // The filter belongs to the current source pattern, which is new for each icon, so it has to
    // be set after the source and before painting.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    // Names carry the puzzle number, so they continue from sheet to sheet: a sheet starting at 37
    // begins with "Puzzle Icon 37". Coordinates are in pixels from the top left corner.
    sprites.push_back({{"name", prefix + "Puzzle Icon " + std::to_string(n)},
                       {"x", x},
                       {"y", y},
                       {"w", kIcon},
                       {"h", kIcon}});
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet.s);
  if (cairo_surface_write_to_png(sheet.s, (dir / (name + ".png")).c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(name + ": cannot write the atlas");
  // The ordered JSON type keeps keys in the order they are added, so the output's layout does not
  // depend on alphabetical sorting.
  nlohmann::ordered_json doc;
  doc["image"] = name + ".png";
  doc["pixelsPerUnit"] = 100;
  doc["sprites"] = std::move(sprites);
  std::ofstream(dir / (name + ".json")) << doc.dump(2) << "\n";
}

}  // namespace

std::vector<UiImage> GalleryImages() {
  auto plain = [](std::string name, int w, int h, std::function<void(cairo_t*)> paint) {
    return UiImage{"UI/" + name + ".png", w, h, std::move(paint), std::nullopt};
  };
  auto sliced = [](std::string name, int w, int h, std::array<int, 4> border,
                   std::function<void(cairo_t*)> paint) {
    Sidecar s;
    s.border = border;
    return UiImage{"UI/" + name + ".png", w, h, std::move(paint), s};
  };
  std::vector<UiImage> out;
  const char* modes[4] = {"Addition", "Subtraction", "Multiplication", "Division"};
  const char* levels[3] = {"Easy", "Medium", "Hard"};
  for (int m = 0; m < 4; ++m)
    for (int l = 0; l < 3; ++l) {
      std::string name = std::string("Medal ") + modes[m] + " " + levels[l];
      // The indexes are captured by value because the callback outlives the loop. The small medal
      // is painted afresh at 40 pixels rather than reduced from the large one.
      out.push_back(plain(name, 160, 160, [m, l](cairo_t* cr) { MedalPicture(cr, 160, m, l); }));
      out.push_back(
          plain(name + " Small", 40, 40, [m, l](cairo_t* cr) { MedalPicture(cr, 40, m, l); }));
    }
  out.push_back(plain("Gift Closed", 256, 256, [](cairo_t* cr) { Gift(cr, false); }));
  out.push_back(plain("Gift Open", 256, 256, [](cairo_t* cr) { Gift(cr, true); }));
  out.push_back(plain("Daily Bonus Locked", 200, 200, LockedPicture));
  out.push_back(plain("Arrow Left", 128, 128, [](cairo_t* cr) { Arrow(cr, false); }));
  out.push_back(plain("Arrow Right", 128, 128, [](cairo_t* cr) { Arrow(cr, true); }));
  // The border of 50 takes in the corners whole: the 4 unit margin plus the radius of 44 makes 48,
  // and the gloss strip ends at 46.3.
  out.push_back(sliced("Menu Bar", 256, 112, {50, 50, 50, 50},
                       [](cairo_t* cr) { Bar(cr, 256, 112, 44, Hex(0xFFFFFF)); }));
  out.push_back(sliced("Page Indicator", 192, 84, {40, 36, 40, 36},
                       [](cairo_t* cr) { Bar(cr, 192, 84, 35, Hex(0xB05CFF)); }));
  out.push_back(plain("Gallery Background", 1920, 1080, Backdrop));
  return out;
}

void WriteIconAtlases(const fs::path& assets, const fs::path& bundle) {
  constexpr int kPerSheet = 36;
  // A file in the assets folder wins over one of the same number in the bundle. If neither exists,
  // the bundle path is returned and WriteSheet throws when it cannot read it.
  auto normalIcon = [&](int n) {
    fs::path builtIn = assets / "Puzzle Icons" / ("Puzzle Icon " + std::to_string(n) + ".png");
    return fs::exists(builtIn) ? builtIn : bundle / ("Puzzle Icon " + std::to_string(n) + ".png");
  };
  auto dailyIcon = [&](int n) {
    return assets / "Daily Bonus Puzzle Icons" / ("Puzzle Icon " + std::to_string(n) + ".png");
  };
  // Numbers start at 1 and the last sheet may be short. With 80 puzzles the sheets would hold 1 to
  // 36, 37 to 72 and 73 to 80. Sheets share the folder with the single icons and differ in name by
  // the plural "Icons".
  for (int first = 1, k = 1; first <= kNormalPuzzles; first += kPerSheet, ++k)
    WriteSheet(assets / "Puzzle Icons", "Puzzle Icons " + std::to_string(k), first,
               std::min(kNormalPuzzles, first + kPerSheet - 1), "", normalIcon);
  for (int first = 1, k = 1; first <= kDailyPuzzles; first += kPerSheet, ++k)
    WriteSheet(assets / "Daily Bonus Puzzle Icons", "Daily Bonus Puzzle Icons " + std::to_string(k),
               first, std::min(kDailyPuzzles, first + kPerSheet - 1), "Daily Bonus ", dailyIcon);
}

}  // namespace artgen
