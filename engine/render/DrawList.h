#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace engine {

// One thing to draw, already in logical screen pixels (origin bottom-left, y up). The renderer
// draws items in list order.
struct DrawItem {
  enum class Kind { kSprite, kText, kRect } kind = Kind::kSprite;
  SpritePtr sprite;  // kSprite
  Vector2 center;    // where the pivot lands
  Vector2 size;      // drawn size in pixels (before rotation)
  Vector2 pivot{0.5f, 0.5f};
  float rotation = 0;  // degrees, counter-clockwise
  Color color = Color::White();
  bool sliced = false;   // stretch with the sprite's border kept
  float fillAmount = 1;  // horizontal fill from the left, 0..1
  std::string text;      // kText: centred in the size box, one line unless it has '\n'
  float fontPx = 16;
  bool bold = false;
  bool underline = false;
  int align = 0;  // -1 left, 0 centre, 1 right
  Color outline{0, 0, 0, 0};
};

struct DrawList {
  std::vector<DrawItem> items;
  // What other rooms install in the world for drawing.
  struct Hooks {
    // Fills the UI after the world cameras have drawn.
    std::function<void(DrawList&)> uiCollector;
    // Text size in pixels for layout; the renderer installs a real measurer.
    std::function<Vector2(const std::string& text, float fontPx, bool bold)> measureText;
  };
  static Hooks& hooks() { return World::Current().Get<Hooks>(); }
  static std::function<void(DrawList&)>& uiCollector() { return hooks().uiCollector; }
  static std::function<Vector2(const std::string&, float, bool)>& measureText() {
    return hooks().measureText;
  }
  static Vector2 MeasureText(const std::string& text, float fontPx, bool bold) {
    if (auto& measure = measureText()) return measure(text, fontPx, bold);
    return {0.55f * fontPx * static_cast<float>(text.size()), fontPx * 1.2f};
  }
};

}  // namespace engine
