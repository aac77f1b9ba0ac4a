#pragma once
#include <functional>

namespace engine {

// Runs frames in the fixed order: input, new objects' Start, Update, delayed calls and routines and
// tweens, LateUpdate, render, end of frame (end-of-frame routines, freeing destroyed objects, scene
// activation).
class Engine {
 public:
  // One frame lasting dt seconds of unscaled time.
  static void Frame(float unscaledDt);

  // Backend hooks; either may be empty (tests).
  static inline std::function<void()> inputHook;
  static inline std::function<void()> renderHook;
  // Extra per-frame steps registered by engine subsystems (tweens) after routines.
  static inline std::function<void(float dt, float unscaledDt)> tweenHook;
};

}  // namespace engine
