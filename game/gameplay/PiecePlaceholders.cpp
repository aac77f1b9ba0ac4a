#include "game/gameplay/PiecePlaceholders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Resources.h"

namespace {

// The real pieces' geometry: a 140 px cell in a 212 px sprite, four by four.
constexpr int kGrid = 4;
constexpr float kCell = 140;
constexpr float kMargin = 36;
constexpr int kSprite = 212;
constexpr float kKnobRadius = 18;
constexpr float kKnobReach = 17;  // knob centre beyond the edge
constexpr int kSamples = 3;       // per pixel side, for smooth edges

// +1: the knob of the edge below row r / right of column c points down / right.
int HorizontalSign(int r, int c) {
  return (r + c) % 2 == 0 ? 1 : -1;
}
int VerticalSign(int r, int c) {
  return (r + c) % 2 == 0 ? -1 : 1;
}

struct Knob {
  float x, y;
  bool out;  // a bump (else a hollow)
};

bool Inside(float x, float y, const std::vector<Knob>& knobs) {
  bool in = x >= kMargin && x <= kMargin + kCell && y >= kMargin && y <= kMargin + kCell;
  for (const Knob& k : knobs) {
    bool inKnob = std::hypot(x - k.x, y - k.y) <= kKnobRadius;
    if (inKnob) in = k.out;
  }
  return in;
}

uint32_t Hsl(float hue, float sat, float light, float alpha) {
  auto f = [&](float n) {
    float k = std::fmod(n + hue / 30.0f, 12.0f);
    float a = sat * std::min(light, 1 - light);
    return light - a * std::max(-1.0f, std::min({k - 3, 9 - k, 1.0f}));
  };
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return byte(alpha) << 24 | byte(f(0)) << 16 | byte(f(8)) << 8 | byte(f(4));
}

}  // namespace

std::vector<engine::SpritePtr> MakePlaceholderPieces(int puzzleNumber) {
  std::vector<engine::SpritePtr> out;
  for (int r = 0; r < kGrid; ++r) {
    for (int c = 0; c < kGrid; ++c) {
      const float lo = kMargin, hi = kMargin + kCell, mid = kMargin + kCell / 2;
      // A knob pointing into this piece is a hollow here and a bump on the neighbour.
      std::vector<Knob> knobs;
      if (r > 0) {
        int sign = HorizontalSign(r - 1, c);
        knobs.push_back({mid, lo + kKnobReach * sign, sign < 0});
      }
      if (r < kGrid - 1) {
        int sign = HorizontalSign(r, c);
        knobs.push_back({mid, hi + kKnobReach * sign, sign > 0});
      }
      if (c > 0) {
        int sign = VerticalSign(r, c - 1);
        knobs.push_back({lo + kKnobReach * sign, mid, sign < 0});
      }
      if (c < kGrid - 1) {
        int sign = VerticalSign(r, c);
        knobs.push_back({hi + kKnobReach * sign, mid, sign > 0});
      }

      std::vector<float> cover(kSprite * kSprite);
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
          int hits = 0;
          for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
              hits += Inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples, knobs);
          cover[y * kSprite + x] = static_cast<float>(hits) / (kSamples * kSamples);
        }
      int index = r * kGrid + c;
      float hue = std::fmod(static_cast<float>(index * 360 / 16 + puzzleNumber * 37), 360.0f);
      std::vector<uint32_t> argb(kSprite * kSprite, 0);
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
          float a = cover[y * kSprite + x];
          if (a <= 0) continue;
          // A deeper rim where the shape ends within a few pixels, like the real pieces' bevel.
          bool rim = false;
          for (auto [dx, dy] :
               {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}}) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= kSprite || ny >= kSprite ||
                cover[ny * kSprite + nx] < 0.5f)
              rim = true;
          }
          argb[y * kSprite + x] = Hsl(hue, 0.55f, rim ? 0.62f : 0.84f, a);
        }
      out.push_back(engine::Resources::SpriteFromPixels(
          "Puzzle-" + std::to_string(puzzleNumber) + "-Piece-" + std::to_string(index + 1), kSprite,
          kSprite, std::move(argb)));
    }
  }
  return out;
}
