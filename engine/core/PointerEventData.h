#pragma once
#include "engine/core/Math.h"

namespace engine {

// One pointer (mouse or finger) as the input system routes it. Positions are logical screen pixels,
// origin bottom-left, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  bool dragging = false;
};

}  // namespace engine
