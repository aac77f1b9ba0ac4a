#include "BoardCues.h"

#include <cmath>
#include <cstdint>

#include "Draw.h"
#include "Jigsaw.h"

namespace artgen {

namespace {

const Color kInk = Hex(0x3B2A48);

// White rounded badge with a feathered rim; the game tints it (a soft dark wash under labels).
void LabelBadge(cairo_t* cr) {
  for (int i = 6; i >= 0; --i) {
    AddRoundedRect(cr, 6 - i, 6 - i, 52 + 2 * i, 36 + 2 * i, 16 + i);
    cairo_set_source_rgba(cr, 1, 1, 1, i == 0 ? 1.0 : 0.09);
    cairo_fill(cr);
  }
}

// A three-quarter circle turning clockwise with a fat arrow head: "turn me".
void TurnHint(cairo_t* cr) {
  const double c = 80, r = 52;
  auto arc = [&] {
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, -M_PI * 0.95, M_PI * 0.35);
  };
  auto head = [&] {
    double a = M_PI * 0.35, hx = c + r * std::cos(a), hy = c + r * std::sin(a);
    double tx = -std::sin(a), ty = std::cos(a);  // along the turn
    double nx = std::cos(a), ny = std::sin(a);
    AddPolygon(cr, {hx + tx * 30, hy + ty * 30, hx + nx * 24 - tx * 6, hy + ny * 24 - ty * 6,
                    hx - nx * 24 - tx * 6, hy - ny * 24 - ty * 6});
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (auto [color, extra] :
       {std::pair{WithAlpha(kInk, 0.45), 16.0}, {Hex(0xFFFFFF), 10.0}, {Hex(0xFF8A1F), 0.0}}) {
    arc();
    SetColor(cr, color);
    cairo_set_line_width(cr, 16 + extra);
    cairo_stroke(cr);
    head();
    SetColor(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, extra + 0.01);
    cairo_stroke(cr);
  }
}

// A soft glow the size of a slot, lit under the dragged piece.
void SlotGlow(cairo_t* cr) {
  for (int i = 10; i >= 0; --i) {
    AddRoundedRect(cr, 12 - i, 12 - i, 136 + 2 * i, 136 + 2 * i, 22 + i);
    cairo_set_source_rgba(cr, 1, 0.9, 0.35, i == 0 ? 0.55 : 0.06);
    cairo_fill(cr);
  }
  AddRoundedRect(cr, 14, 14, 132, 132, 20);
  cairo_set_source_rgba(cr, 1, 0.78, 0.1, 0.95);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The big round "go on" button of the finished picture.
void NextArrow(cairo_t* cr) {
  AddCircle(cr, 128, 132, 112);
  SetColor(cr, WithAlpha(kInk, 0.35));
  cairo_fill(cr);
  AddCircle(cr, 128, 124, 110);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  AddCircle(cr, 128, 124, 98);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 220);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.86, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.62, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  AddPolygon(cr, {92, 78, 92, 170, 106, 170, 106, 150, 176, 124, 106, 98, 106, 78});
  cairo_new_path(cr);
  AddPolygon(cr, {84, 96, 140, 96, 140, 70, 192, 124, 140, 178, 140, 152, 84, 152});
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetColor(cr, WithAlpha(kInk, 0.5));
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The "this side up" mark: a dark chevron on a white dot with a dark rim, so it shows on a
// dark night sky as well as on a pale one.
void DrawUpMark(cairo_t* cr, double cx, double cy) {
  AddCircle(cr, cx, cy, 11);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.23, 0.16, 0.28, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 5.5, cy + 3);
  cairo_line_to(cr, cx, cy - 3.5);
  cairo_line_to(cr, cx + 5.5, cy + 3);
  cairo_set_source_rgba(cr, 0.23, 0.16, 0.28, 0.95);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A cell where fewer than this share of pixels sit on an edge reads the same any way up.
constexpr double kEdgeStep = 14;
constexpr double kPlainDetail = 0.07;

}  // namespace

std::vector<UiImage> BoardCueImages() {
  // World sprites at 80 pixels per unit; the game sizes them.
  struct Cue {
    const char* name;
    int width, height;
    void (*paint)(cairo_t*);
  };
  std::vector<UiImage> images;
  for (const Cue& c :
       {Cue{"Label Badge", 64, 48, LabelBadge}, Cue{"Turn Hint", 160, 160, TurnHint},
        Cue{"Slot Glow", 160, 160, SlotGlow}, Cue{"Next Arrow", 256, 256, NextArrow}})
    images.push_back({std::string("UI/") + c.name + ".png", c.width, c.height, c.paint, Sidecar{}});
  return images;
}

double CellDetail(cairo_surface_t* piece) {
  cairo_surface_flush(piece);
  const unsigned char* data = cairo_image_surface_get_data(piece);
  int stride = cairo_image_surface_get_stride(piece);
  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  };
  auto luma = [&](int x, int y) {
    uint32_t px = pixel(x, y);
    return 0.3 * ((px >> 16) & 0xFF) + 0.59 * ((px >> 8) & 0xFF) + 0.11 * (px & 0xFF);
  };
  // The cut's own outline and bevel (around the cell and the neighbours' knobs) is no detail.
  constexpr int kAway = 6;
  auto inside = [&](int x, int y) {
    for (int dy : {-kAway, 0, kAway})
      for (int dx : {-kAway, 0, kAway})
        if ((pixel(x + dx, y + dy) >> 24) != 0xFF) return false;
    return true;
  };
  double edges = 0;
  int count = 0;
  for (int y = kMargin + kAway; y < kMargin + kCell - kAway - 2; y += 2)
    for (int x = kMargin + kAway; x < kMargin + kCell - kAway - 2; x += 2) {
      if (!inside(x, y)) continue;
      double step = std::abs(luma(x + 2, y) - luma(x, y)) + std::abs(luma(x, y + 2) - luma(x, y));
      edges += step > kEdgeStep ? 1 : 0;
      ++count;
    }
  return count ? edges / count : 0;
}

bool MarkTopIfPlain(cairo_surface_t* piece) {
  if (CellDetail(piece) >= kPlainDetail) return false;
  cairo_t* cr = cairo_create(piece);
  // Left of the top edge's knob, clear of the answer label in the middle.
  DrawUpMark(cr, kMargin + kCell * 0.24, kMargin + 17);
  cairo_destroy(cr);
  cairo_surface_flush(piece);
  return true;
}

}  // namespace artgen
