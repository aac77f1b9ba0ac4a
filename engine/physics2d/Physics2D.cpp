/*
 * Answers box and point queries by testing every active BoxCollider2D in the requested layers
 * against its upright world bounds. Nothing is cached between calls, so results follow the current
 * transforms.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

namespace {

// Layer 3 passes a mask of 8, since 1 << 3 is 8. Layers outside 0 to 31 never match, as the shift
// needs a valid bit.
bool InMask(const BoxCollider2D& c, int layerMask) {
  int layer = c.gameObject()->layer();
  if (layer < 0 || layer > 31) return false;
  return (layerMask & (1 << layer)) != 0;
}

template <typename Pred>
std::vector<BoxCollider2D*> Collect(int layerMask, Pred&& hit) {
  std::vector<BoxCollider2D*> out;
  for (BoxCollider2D* c : SceneManager::FindObjectsOfType<BoxCollider2D>()) {
    if (!c->isActiveAndEnabled() || !InMask(*c, layerMask)) continue;
    if (hit(c->WorldBounds())) out.push_back(c);
  }
  return out;
}

// A negative size is taken as positive: center (2, 3) with size (-4, 2) gives x 0, y 2, width 4,
// height 2.
Rect BoxAround(Vector2 center, Vector2 size) {
  float w = std::fabs(size.x), h = std::fabs(size.y);
  return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
}

}  // namespace

// The angle is left unnamed because the box is tested upright.
std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float,
                                                     int layerMask) {
  Rect box = BoxAround(center, size);
  return Collect(layerMask, [&](const Rect& b) { return b.Overlaps(box); });
}

BoxCollider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  // The first in search order, not the nearest.
  return all.empty() ? nullptr : all.front();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  return Collect(layerMask, [&](const Rect& b) { return b.Contains(point); });
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
