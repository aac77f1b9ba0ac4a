/*
 * Computes world-space boxes for sprites and text, and writes out their descriptive fields. Both
 * boxes apply the object's scale by magnitude and leave out rotation.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMesh.h"

namespace engine {

Rect SpriteRenderer::WorldBounds() const {
  Vector3 p = transform().position();
  // With neither a sprite nor a full drawSize the box is empty but still sits at the object's
  // position.
  if (!sprite && !(drawSize.x > 0 && drawSize.y > 0)) return {p.x, p.y, 0, 0};
  Vector2 size = (drawSize.x > 0 && drawSize.y > 0) ? drawSize : sprite->WorldSize();
  Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  Vector3 s = transform().lossyScale();
  float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
  // A mirrored sprite hangs on the other side of its pivot.
  float px = s.x < 0 ? 1 - pivot.x : pivot.x;
  float py = s.y < 0 ? 1 - pivot.y : pivot.y;
  // A sprite 4 units wide with pivot x 0.25 and x scale -1 has px = 0.75, so its left edge is 3
  // units left of the position.
  return {p.x - px * w, p.y - py * h, w, h};
}

void SpriteRenderer::DescribeFields(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : "";
  out["sortingOrder"] = sortingOrder;
}

Rect TextMesh::WorldBounds() const {
  Vector3 p = transform().position();
  if (text.empty()) return {p.x, p.y, 0, 0};
  // Measure at a comfortable pixel size and scale to world units.
  constexpr float kReferencePx = 64;
  Vector2 px = DrawList::MeasureText(text, kReferencePx, bold);
  Vector3 s = transform().lossyScale();
  // A font size of 6.5 gives 0.65 / 64 units per measured pixel, so text measured 128 pixels wide
  // spans 1.3 units at scale 1.
  float unitsPerPx = fontSize * kUnitsPerPoint / kReferencePx;
  float w = px.x * unitsPerPx * std::abs(s.x), h = px.y * unitsPerPx * std::abs(s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void TextMesh::DescribeFields(nlohmann::json& out) const {
  out["text"] = text;
  out["visible"] = visible;
  out["sortingOrder"] = sortingOrder;
}

}  // namespace engine
