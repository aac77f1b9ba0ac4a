#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform in the 2D world. Order: sortingOrder, then creation.
class SpriteRenderer final : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  SpritePtr sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  // Size in world units when set (> 0); otherwise the sprite's own size.
  Vector2 drawSize{0, 0};
  // With drawSize: stretch the middle and keep the sprite's border at its pixel size.
  bool sliced = false;
  Rect WorldBounds() const;  // axis-aligned, ignoring rotation
  void DescribeFields(nlohmann::json& out) const override;
};

}  // namespace engine
