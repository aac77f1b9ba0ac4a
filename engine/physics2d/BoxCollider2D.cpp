#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Rect BoxCollider2D::WorldBounds() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  Vector3 pos = t.position();
  // Rotation is ignored on purpose: pieces are tested as upright boxes wherever they point.
  float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  float cx = pos.x + offset.x * scale.x, cy = pos.y + offset.y * scale.y;
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

void BoxCollider2D::DescribeFields(nlohmann::json& out) const {
  Rect b = WorldBounds();
  out["size"] = {size.x, size.y};
  out["offset"] = {offset.x, offset.y};
  out["worldBounds"] = {b.x, b.y, b.w, b.h};
}

}  // namespace engine
