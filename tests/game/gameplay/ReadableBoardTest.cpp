// Measured on rendered frames: every number and sum stands out from what is directly behind it
// (at least 4.5 : 1), and slot outlines and the focus rings at least 3 : 1, on every picture and
// every background colour of the board. Contrast is the ratio of relative luminances (sRGB).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Focus.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/PiecePicker.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

double Channel(int c) {
  double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(Rgb a, Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb Of(engine::Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}
int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Shot {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  // Logical screen coordinates, y up.
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(h - 1 - y, 0, h - 1);
    return px[static_cast<size_t>(y) * w + x];
  }
};

// Pixels of a screen rectangle (y up), clipped to the screen.
template <typename F>
void ForEachPixel(const Shot& s, engine::Rect r, F f) {
  int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(s.w - 1, static_cast<int>(r.x + r.w));
  int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(s.h - 1, static_cast<int>(r.y + r.h));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) f(x, y);
}

engine::Rect ScreenRect(engine::Rect world) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
  engine::Vector3 b = cam->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class ReadableBoardTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    backend = engine::HeadlessBackend::Create({.headless = true});
    ASSERT_TRUE(backend);
  }
  void TearDown() override {
    GameFixture::TearDown();
    backend.reset();
  }
  Shot Render() {
    backend->Render();
    SDL_Surface* s = backend->surface();
    Shot out{s->w, s->h, {}};
    out.px.reserve(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = static_cast<Uint32*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        out.px.push_back({r, g, b});
      }
    return out;
  }
  // Texts to measure: the open sums and the loose pieces' numbers.
  std::vector<engine::TextMesh*> Texts(GameController& gc) {
    std::vector<engine::TextMesh*> out;
    for (EmptyPiece* s : engine::Alive(gc.emptyPieces))
      if (s->textMesh && s->textMesh->visible) out.push_back(s->textMesh);
    for (FilledPiece* p : engine::Alive(gc.filledPieces))
      if (p->textMesh && p->textMesh->visible) out.push_back(p->textMesh);
    return out;
  }
  // The least contrast of a text's own colour against what is behind each of its glyph pixels,
  // or -1 when none of it shows. Glyph pixels are found in a frame with the texts drawn in a probe
  // colour and no outline, so a glyph is found even where it would vanish into its background.
  double TextContrast(engine::TextMesh* t, const Shot& with, const Shot& probe,
                      const Shot& without) {
    Rgb ink = Of(t->color);
    double least = -1;
    int seen = 0;
    ForEachPixel(with, ScreenRect(t->WorldBounds()), [&](int x, int y) {
      if (Distance(probe.At(x, y), kProbe) > 40) return;  // not inside a glyph
      if (Distance(with.At(x, y), ink) > 40) return;      // under another piece here
      ++seen;
      double c = Contrast(ink, without.At(x, y));
      if (least < 0 || c < least) least = c;
    });
    return seen >= 8 ? least : -1;
  }
  static constexpr Rgb kProbe{255, 0, 255};
  std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST_F(ReadableBoardTest, NumbersSumsAndSlotOutlinesStandOutOnEveryPictureAndBackground) {
  constexpr double kText = 4.5, kOutline = 3.0;
  for (int puzzle = 1; puzzle <= 24; ++puzzle) {
    PlayBoard(puzzle, "kAddition", puzzle % 2 ? "kEasy" : "kHard");
    Seconds(1.5);  // scattered and still
    auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
    auto* menu = engine::SceneManager::FindObjectOfType<GameUIMenu>();
    ASSERT_TRUE(gc && menu);
    // Every picture with one background, and the first picture with every background.
    size_t backgrounds = puzzle == 1 ? menu->backgroundColors.size() : 1;
    for (size_t bg = 0; bg < backgrounds; ++bg) {
      SCOPED_TRACE("puzzle " + std::to_string(puzzle) + ", background " + std::to_string(bg));
      menu->currentBackgroundIndex = static_cast<int>(bg);
      menu->backgroundImage->color = menu->backgroundColors[bg];
      std::vector<engine::TextMesh*> texts = Texts(*gc);
      Shot with = Render();
      std::vector<std::pair<engine::Color, engine::Color>> looks;
      for (auto* t : texts) {
        looks.push_back({t->color, t->outlineColor});
        t->color = engine::Color::Rgb(kProbe.r, kProbe.g, kProbe.b);
        t->outlineColor = {0, 0, 0, 0};
      }
      Shot probe = Render();
      // What is directly behind a glyph: its own outline, which is drawn whole under the letter,
      // or for a text without one whatever lies under the label.
      for (size_t i = 0; i < texts.size(); ++i) {
        texts[i]->outlineColor = looks[i].second;
        if (looks[i].second.a > 0)
          texts[i]->color = looks[i].second;
        else
          texts[i]->visible = false;
      }
      Shot without = Render();
      for (size_t i = 0; i < texts.size(); ++i) texts[i]->color = looks[i].first;
      int measured = 0;
      for (auto* t : texts) {
        double c = TextContrast(t, with, probe, without);
        if (c < 0) continue;  // wholly under another piece in this scatter
        ++measured;
        EXPECT_GE(c, kText) << "\"" << t->text << "\"";
      }
      EXPECT_GE(measured, 28) << "most of the 32 numbers and sums must show";
      // Slot outlines: the darkest of each slot's own pixels against the board behind it.
      for (auto* t : texts) t->visible = false;
      without = Render();
      std::vector<engine::SpriteRenderer*> slots;
      for (EmptyPiece* s : engine::Alive(gc->emptyPieces))
        slots.push_back(s->gameObject()->GetComponent<engine::SpriteRenderer>());
      for (auto* r : slots) r->SetEnabled(false);
      Shot bare = Render();
      for (auto* r : slots) r->SetEnabled(true);
      for (size_t i = 0; i < slots.size(); ++i) {
        auto* box = gc->emptyPieces[i]->gameObject()->GetComponent<engine::BoxCollider2D>();
        Rgb darkest{255, 255, 255};
        Rgb behind;
        ForEachPixel(without, ScreenRect(box->WorldBounds()), [&](int x, int y) {
          Rgb a = without.At(x, y);
          if (a == bare.At(x, y) || Luminance(a) >= Luminance(darkest)) return;
          darkest = a;
          behind = bare.At(x, y);
        });
        EXPECT_GE(Contrast(darkest, behind), kOutline) << "slot " << i + 1;
      }
      for (auto* t : texts) t->visible = true;
    }
  }
}

// Around the focus ring and the held piece's ring, every point has a band that stands out 3 : 1
// against what is directly behind it.
TEST_F(ReadableBoardTest, FocusAndHeldRingsStandOutAllRound) {
  PlayBoard(3, "kAddition", "kEasy");
  Seconds(1.5);
  auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
  auto* menu = engine::SceneManager::FindObjectOfType<GameUIMenu>();
  auto* picker = engine::SceneManager::FindObjectOfType<PiecePicker>();
  ASSERT_TRUE(gc && menu && picker);
  // Walks round the ring; at each step some pixel across its whole width must change by 3 : 1
  // from the frame without it.
  auto check = [&](engine::Rect r, float gap, const Shot& with, const Shot& without) {
    float width = engine::Focus::kRingWidth;
    int weak = 0, samples = 0;
    for (int i = 0; i < 200; ++i) {
      float t = static_cast<float>(i) / 200.0f * 4, s = t - std::floor(t);
      auto at = [&](float d) {  // the point d pixels outside the rectangle at this step
        switch (static_cast<int>(t)) {
          case 0:
            return engine::Vector2{r.x + s * r.w, r.y - d};
          case 1:
            return engine::Vector2{r.x + r.w + d, r.y + s * r.h};
          case 2:
            return engine::Vector2{r.x + r.w - s * r.w, r.y + r.h + d};
          default:
            return engine::Vector2{r.x - d, r.y + r.h - s * r.h};
        }
      };
      double best = 0;
      bool inside = true;
      for (float d = gap + 0.5f; d < gap + width; d += 1) {
        engine::Vector2 p = at(d);
        if (p.x < 0 || p.y < 0 || p.x >= with.w || p.y >= with.h) inside = false;
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        best = std::max(best, Contrast(with.At(x, y), without.At(x, y)));
      }
      if (!inside) continue;
      ++samples;
      if (best < 3.0) ++weak;
    }
    EXPECT_GT(samples, 100);
    EXPECT_EQ(weak, 0);
  };
  for (size_t bg = 0; bg < menu->backgroundColors.size(); ++bg) {
    SCOPED_TRACE("background " + std::to_string(bg));
    menu->backgroundImage->color = menu->backgroundColors[bg];
    engine::Focus::SetScanInterval(0);
    Shot without = Render();
    // A loose piece with the focus, then a sum with the focus while that piece is held.
    FilledPiece* piece = gc->filledPieces[bg % gc->filledPieces.size()].Get();
    ASSERT_TRUE(engine::Focus::SetFocus(piece->gameObject()));
    Frames(1);
    engine::Rect pieceRect =
        ScreenRect(piece->gameObject()->GetComponent<engine::BoxCollider2D>()->WorldBounds());
    check(pieceRect, engine::Focus::kRingGap, Render(), without);
    picker->Pick(piece, false);
    Frames(1);
    Shot held = Render();
    // A middle sum: well away from the held piece's own ring beside the board.
    const size_t middle[] = {5, 6, 9, 10};
    EmptyPiece* slot = gc->emptyPieces[middle[bg % 4]].Get();
    ASSERT_TRUE(engine::Focus::SetFocus(slot->gameObject()));
    Frames(1);
    engine::Rect slotRect =
        ScreenRect(slot->gameObject()->GetComponent<engine::BoxCollider2D>()->WorldBounds());
    Shot slotShot = Render();
    check(slotRect, engine::Focus::kRingGap, slotShot, held);
    picker->Release();
    Frames(1);
  }
}

}  // namespace
