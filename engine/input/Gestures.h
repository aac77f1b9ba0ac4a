#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::gestures {

// Advances the game by one frame; the caller decides how (the driver stops when a quit is asked).
using StepFrame = std::function<void()>;

// Down, one frame, up, one frame: the shortest press a button accepts.
inline void Tap(Vector2 p, const StepFrame& step) {
  Input::QueuePointer(Input::PointerPhase::kDown, p, 0, false);
  step();
  Input::QueuePointer(Input::PointerPhase::kUp, p, 0, false);
  step();
}

// Down at `from`, `steps` evenly spaced moves ending on `to`, up at `to`; one frame after each.
inline void Drag(Vector2 from, Vector2 to, int steps, const StepFrame& step) {
  Input::QueuePointer(Input::PointerPhase::kDown, from, 0, false);
  step();
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Input::QueuePointer(Input::PointerPhase::kMove, from + (to - from) * t, 0, false);
    step();
  }
  Input::QueuePointer(Input::PointerPhase::kUp, to, 0, false);
  step();
}

}  // namespace engine::gestures
