#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/ShapeLayout.h"

namespace engine {
class RectTransform;
}

// The gallery's pages for the screen's shape, and again when it changes: three puzzles across
// on a wide screen, two across (in three rows) on an upright one, with the page arrows below the
// page there so they cover no puzzle.
class GalleryLayout : public ShapeLayout {
  ENGINE_COMPONENT(GalleryLayout)
 public:
  engine::Ref<engine::RectTransform> viewport;  // its pages are the placers under it
  engine::Ref<engine::RectTransform> previousArrow;
  engine::Ref<engine::RectTransform> nextArrow;
  engine::Vector2 widePageSize{960, 400};
  float arrowInset = 12, wideArrowY = 5;

 protected:
  void LayOut(engine::Vector2 canvas) override;
};
