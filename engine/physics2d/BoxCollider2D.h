#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in the 2D world (rotation of the object is ignored, as the drop tests want).
class BoxCollider2D : public Component {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vector2 size{1, 1};  // local units, scaled by the object's lossy scale
  Vector2 offset{0, 0};
  Rect WorldBounds() const;
  void DescribeFields(nlohmann::json& out) const override;
};

}  // namespace engine
