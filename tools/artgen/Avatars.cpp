#include "Avatars.h"

#include <cairo.h>

#include <functional>
#include <string>

#include "Draw.h"
#include "Subjects.h"

namespace artgen {
namespace {

constexpr int kSize = 192;

struct Avatar {
  const char* name;
  Color badge;
  std::function<void(const Pen&)> draw;
  double scale;  // share of the badge the subject fills; flowers are tall and need less
};

// A round badge with a soft rim, the subject centred on it.
void Badge(cairo_t* cr, const Avatar& a) {
  Pen p{cr, Hex(0x3B2A48), 5};
  double c = kSize / 2.0;
  AddCircle(cr, c, c, c - 6);
  p.Shade(a.badge);
  AddCircle(cr, c, c, c - 20);
  p.FillFlat(WithAlpha(Hex(0xFFFFFF), 0.35));
  Place(p, c, c + 6, kSize * a.scale, false, a.draw);
}

// The report's marks: each state has its own shape as well as its colour, so the grid reads in
// greyscale too. Drawn in a 32-pixel square.
void Mark(cairo_t* cr, int kind) {
  Pen p{cr, Hex(0x3B2A48), 2.5};
  switch (kind) {
    case 0:  // secure: a full disc
      AddCircle(cr, 16, 16, 12);
      p.Fill(Hex(0x3FBF4A));
      break;
    case 1:  // learning: a triangle
      cairo_move_to(cr, 16, 4);
      cairo_line_to(cr, 28.5, 27);
      cairo_line_to(cr, 3.5, 27);
      cairo_close_path(cr);
      p.Fill(Hex(0xFFC531));
      break;
    case 2:  // often missed: a cross
      cairo_move_to(cr, 7, 7);
      cairo_line_to(cr, 25, 25);
      cairo_move_to(cr, 25, 7);
      cairo_line_to(cr, 7, 25);
      p.Line(Hex(0x3B2A48), 9);
      cairo_move_to(cr, 7, 7);
      cairo_line_to(cr, 25, 25);
      cairo_move_to(cr, 25, 7);
      cairo_line_to(cr, 7, 25);
      p.Line(Hex(0xF0413C), 5);
      break;
    default:  // not met yet: a small hollow ring
      AddCircle(cr, 16, 16, 5);
      p.Line(Hex(0xB8B2C8), 2.5);
      break;
  }
}

}  // namespace

std::vector<UiImage> AvatarImages() {
  const std::vector<Avatar> avatars = {
      {"fox", Hex(0x7ED957), [](const Pen& p) { DrawChibi(p, Species::kFox, 0); }, 0.74},
      {"cat", Hex(0x4FB8FF), [](const Pen& p) { DrawChibi(p, Species::kCat, 0); }, 0.74},
      {"bunny", Hex(0xFFA9C0), [](const Pen& p) { DrawChibi(p, Species::kBunny, 0); }, 0.66},
      {"bear", Hex(0xFFD54A), [](const Pen& p) { DrawChibi(p, Species::kBear, 0); }, 0.74},
      {"panda", Hex(0xB05CFF), [](const Pen& p) { DrawChibi(p, Species::kPanda, 0); }, 0.74},
      {"lion", Hex(0x2E9BFF), [](const Pen& p) { DrawChibi(p, Species::kLion, 0); }, 0.74},
      {"frog", Hex(0xFF9B2E), [](const Pen& p) { DrawFrog(p); }, 0.74},
      {"owl", Hex(0x44C93A), [](const Pen& p) { DrawOwl(p, Hex(0xC08A5A)); }, 0.74},
      {"daisy", Hex(0x2E9BFF), [](const Pen& p) { DrawBigFlower(p, 0, Hex(0xFFFFFF)); }, 0.8},
      {"tulip", Hex(0xFFD54A), [](const Pen& p) { DrawBigFlower(p, 1, Hex(0xFF4F7A)); }, 0.8},
      {"sunflower", Hex(0xB05CFF), [](const Pen& p) { DrawBigFlower(p, 2, Hex(0xFFCC2E)); }, 0.8},
      {"rose", Hex(0x7ED957), [](const Pen& p) { DrawBigFlower(p, 0, Hex(0xFF6FA0)); }, 0.8},
  };
  std::vector<UiImage> out;
  for (const Avatar& a : avatars)
    out.push_back(UiImage{std::string("UI/Avatar ") + a.name + ".png", kSize, kSize,
                          [a](cairo_t* cr) { Badge(cr, a); }, std::nullopt});
  const char* marks[4] = {"Secure", "Learning", "Missed", "Not Met"};
  for (int k = 0; k < 4; ++k)
    out.push_back(UiImage{std::string("UI/Mark ") + marks[k] + ".png", 32, 32,
                          [k](cairo_t* cr) { Mark(cr, k); }, std::nullopt});
  return out;
}

}  // namespace artgen
