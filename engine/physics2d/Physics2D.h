#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;

// Overlap queries over the active colliders of the live scenes, filtered by a layer mask.
struct Physics2D {
  static std::vector<BoxCollider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                   int layerMask = -1);
  static BoxCollider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = -1);
  static BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = -1);
  static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
};

// A layer mask from layer indices.
constexpr int LayerMaskOf(int layer) {
  return 1 << layer;
}

}  // namespace engine
