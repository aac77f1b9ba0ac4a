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

}  // namespace

std::vector<UiImage> AvatarImages() {
  const std::vector<Avatar> avatars = {
      {"fox", Hex(0x7ED957), [](const Pen& p) { DrawChibi(p, Species::kFox, 0); }, 0.74},
      {"cat", Hex(0x4FB8FF), [](const Pen& p) { DrawChibi(p, Species::kCat, 0); }, 0.74},
      {"bunny", Hex(0xFFA9C0), [](const Pen& p) { DrawChibi(p, Species::kBunny, 0); }, 0.74},
      {"bear", Hex(0xFFD54A), [](const Pen& p) { DrawChibi(p, Species::kBear, 0); }, 0.74},
      {"panda", Hex(0xB05CFF), [](const Pen& p) { DrawChibi(p, Species::kPanda, 0); }, 0.74},
      {"lion", Hex(0x2E9BFF), [](const Pen& p) { DrawChibi(p, Species::kLion, 0); }, 0.74},
      {"frog", Hex(0xFF9B2E), [](const Pen& p) { DrawFrog(p); }, 0.74},
      {"owl", Hex(0x44C93A), [](const Pen& p) { DrawOwl(p, Hex(0xC08A5A)); }, 0.74},
      {"daisy", Hex(0x2E9BFF), [](const Pen& p) { DrawBigFlower(p, 0, Hex(0xFFFFFF)); }, 0.7},
      {"tulip", Hex(0xFFD54A), [](const Pen& p) { DrawBigFlower(p, 1, Hex(0xFF4F7A)); }, 0.7},
      {"sunflower", Hex(0xB05CFF), [](const Pen& p) { DrawBigFlower(p, 2, Hex(0xFFCC2E)); }, 0.7},
      {"rose", Hex(0x7ED957), [](const Pen& p) { DrawBigFlower(p, 0, Hex(0xFF6FA0)); }, 0.7},
  };
  std::vector<UiImage> out;
  for (const Avatar& a : avatars)
    out.push_back(UiImage{std::string("UI/Avatar ") + a.name + ".png", kSize, kSize,
                          [a](cairo_t* cr) { Badge(cr, a); }, std::nullopt});
  return out;
}

}  // namespace artgen
