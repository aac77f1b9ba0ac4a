#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

// The gallery's pages for the screen's shape, and again when it changes: three puzzles across
// on a wide screen, two across (in three rows) on an upright one, with the page arrows below the
// page there so they cover no puzzle.
class GalleryLayout : public engine::Component {
  ENGINE_COMPONENT(GalleryLayout)
 public:
  engine::RectTransform* viewport = nullptr;  // its pages are the placers under it
  engine::RectTransform* previousArrow = nullptr;
  engine::RectTransform* nextArrow = nullptr;
  engine::Vector2 widePageSize{960, 400};
  float arrowInset = 12, wideArrowY = 5;

  void Apply();

 protected:
  void Start() override;
  // Lays the pages out again once the screen has changed shape.
  void LateUpdate() override;

 private:
  engine::Vector2 laidOutFor_;
};
