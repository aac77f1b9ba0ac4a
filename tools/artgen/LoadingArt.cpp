/*
 * Describes five sprites, each as an output path, a size, a paint function and an optional
 * sidecar. Nothing is drawn here until a caller runs a paint function on a cairo context. The two
 * signs and the letter on the app icon share Halo, which goes over the same shape three times.
 */
#include "LoadingArt.h"

#include <string>

#include "Draw.h"

namespace artgen {
namespace {

const Color kInk = Hex(0x3B2A48);

// A bold sign: a soft dark halo, a white rim of `rim` pixels, then the shaded colour.
void Halo(cairo_t* cr, const std::function<void()>& addPath, const Color& c, double rim = 28) {
  // Stroking uses up the path, so it is added again for each pass. Strokes are centred on the
  // path: a rim of 28 reaches 14 pixels outside the shape and the dark stroke under it 18, which
  // leaves a 4-pixel halo.
  addPath();
  SetColor(cr, WithAlpha(kInk, 0.45));
  cairo_set_line_width(cr, rim + 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  addPath();
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, rim);
  cairo_stroke(cr);
  addPath();
  Pen{cr}.ShadeFlat(c);
}

void IconPlay(cairo_t* cr) {
  Halo(
      cr,
      [&] {
        AddPolygon(cr, {88, 56, 206, 128, 88, 200});
      },
      Hex(0x44C93A));
}

void IconDownload(cairo_t* cr) {
  Halo(
      cr,
      [&] {
        cairo_new_path(cr);
        AddCircle(cr, 96, 110, 46);
        AddCircle(cr, 150, 92, 58);
        AddCircle(cr, 196, 124, 36);
        AddRoundedRect(cr, 56, 110, 170, 52, 26);
      },
      Hex(0x8FD3FF));
  // Drawn after the cloud, so that the arrow and its rim lie on top.
  Halo(
      cr,
      [&] {
        AddPolygon(cr, {112, 120, 144, 120, 144, 168, 172, 168, 128, 226, 84, 168, 112, 168});
      },
      Hex(0x4F7BFF));
}

void BarTrack(cairo_t* cr) {
  // The 6-pixel outline reaches 3 pixels past this rectangle, to 1 and 255 across, so it still
  // fits the image.
  AddRoundedRect(cr, 4, 4, 248, 56, 28);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetColor(cr, WithAlpha(kInk, 0.6));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void BarFill(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 256, 64);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.9, 0.4);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.7, 0.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, 0, 10, 256, 12);
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.35));
  cairo_fill(cr);
}

// The desktop icon: the title's first letter on a rounded sky tile, with a star.
void AppIcon(cairo_t* cr) {
  AddRoundedRect(cr, 8, 8, 240, 240, 56);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 248);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.83, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.30, 0.85);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 190);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "N", &e);
  auto path = [&] {
    cairo_new_path(cr);
    // Half the advance width centres the letter, so the font must be set before measuring; y = 200
    // is the baseline.
    cairo_move_to(cr, 128 - e.x_advance / 2, 200);
    cairo_text_path(cr, "N");
  };
  Halo(cr, path, Hex(0xFFD23F));
  AddStar(cr, 196, 62, 34, 15, 5);
  Pen{cr}.Shade(Hex(0xFF5AB4));
}

}  // namespace

std::vector<UiImage> LoadingImages() {
  std::vector<UiImage> out;
  out.push_back(UiImage{"UI/Icon Play.png", 256, 256, IconPlay, std::nullopt});
  out.push_back(UiImage{"UI/Icon Download.png", 256, 256, IconDownload, std::nullopt});
  // Only the track has a sidecar, so MakeUi writes a JSON file with its border beside the PNG.
  Sidecar track;
  track.border = {30, 30, 30, 30};
  out.push_back(UiImage{"UI/Bar Track.png", 256, 64, BarTrack, track});
  out.push_back(UiImage{"UI/Bar Fill.png", 256, 64, BarFill, std::nullopt});
  out.push_back(UiImage{"UI/App Icon.png", 256, 256, AppIcon, std::nullopt});
  return out;
}

}  // namespace artgen
