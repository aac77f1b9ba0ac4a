// The menus at every window shape: every button a child can press lies wholly on screen, is big
// enough for a finger and covers no other one; the backdrop covers the whole screen.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Rect;

// Writes a rectangle as [x, y, width, height] for the failure messages.
std::string Describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "]";
}

class ScreenShapesTest : public testsupport::GameFixture {};

TEST_F(ScreenShapesTest, MenuButtonsFitEveryShape) {
  // Wide, nearly square, upright and very wide windows, since a layout that fits one of them can
  // still spill over the edge of another.
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {960, 540}, {1280, 720}, {800, 600}, {540, 960}, {1080, 1920}, {2560, 1080}}) {
    for (const char* scene :
         {"ProblemSelectScene", "DifficultySelectionScene", "PuzzleSelectScene"}) {
      std::string when = std::to_string(w) + "x" + std::to_string(h) + " " + scene;
      SCOPED_TRACE(when);
      // The size is set before the scene loads, so its layout starts from the new shape.
      engine::Camera::screenWidth() = w;
      engine::Camera::screenHeight() = h;
      LoadNow(scene);
      Seconds(1.5f);
      Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
      std::vector<std::pair<std::string, Rect>> pressable;
      for (auto* s : engine::SceneManager::FindObjectsOfType<engine::Selectable>()) {
        if (!s->IsInteractable()) continue;
        Rect r = engine::RectTransform::Of(s->gameObject())->ScreenRect();
        // Skips only what lies wholly to the left or right. A button cut by a side edge, or lying
        // above or below the screen, stays in and fails the check below.
        if (r.x + r.w <= 0 || r.x >= screen.w) continue;  // on another gallery page
        std::string name = s->gameObject()->name();
        // The shorter side counts, so a long but thin button fails too.
        EXPECT_GE(std::min(r.w, r.h), 48) << name;
        // One pixel of slack on each side allows for rounding in the layout.
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= screen.w + 1 &&
                    r.y + r.h <= screen.h + 1)
            << name << " " << Describe(r);
        pressable.push_back({name, r});
      }
      // Starting j at i + 1 compares each pair once and never a button with itself.
      for (size_t i = 0; i < pressable.size(); ++i)
        for (size_t j = i + 1; j < pressable.size(); ++j) {
          // A button inside another one's picture (a puzzle's medals) is part of it.
          const Rect &a = pressable[i].second, &b = pressable[j].second;
          // True if either rectangle wholly contains the other, shared edges included. A partial
          // overlap, where one point would belong to two separate buttons, still fails.
          bool nested =
              (a.x <= b.x && a.y <= b.y && a.x + a.w >= b.x + b.w && a.y + a.h >= b.y + b.h) ||
              (b.x <= a.x && b.y <= a.y && b.x + b.w >= a.x + a.w && b.y + b.h >= a.y + a.h);
          EXPECT_TRUE(nested || !a.Overlaps(b))
              << pressable[i].first << " " << Describe(a) << " and " << pressable[j].first << " "
              << Describe(b);
        }
      auto* background = engine::SceneManager::FindByPath(
          std::string(scene) == "PuzzleSelectScene" ? "GalleryUI/Background" : "MenuUI/Background");
      ASSERT_TRUE(background);
      std::vector<engine::DrawItem> items;
      // Asks the image for what it would draw, as the drawn quad can be larger than the object's
      // own rectangle.
      background->GetComponent<engine::Image>()->Emit(engine::UiSystem::ObjectToScreen(background),
                                                      {}, items);
      ASSERT_EQ(items.size(), 1u);
      const engine::DrawItem& d = items[0];
      // The quad may reach past the screen but must not stop short of an edge by more than half a
      // pixel.
      EXPECT_LE(d.center.x - d.size.x / 2, 0.5f);
      EXPECT_GE(d.center.x + d.size.x / 2, screen.w - 0.5f);
      EXPECT_LE(d.center.y - d.size.y / 2, 0.5f);
      EXPECT_GE(d.center.y + d.size.y / 2, screen.h - 0.5f);
      // The backdrop keeps its picture's shape.
      ASSERT_TRUE(d.sprite);
      // Covering and keeping the shape together mean cropping, not stretching: on a 540x960 window
      // a 16:9 picture has to be about 1707 pixels wide to fill the height.
      EXPECT_NEAR(d.size.x / d.size.y, d.sprite->rect.w / d.sprite->rect.h, 0.01f);
    }
  }
}

}  // namespace
