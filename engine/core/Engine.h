#pragma once
#include <functional>

#include "engine/core/World.h"

namespace engine {

// Runs frames in the fixed order: input, new objects' Start, Update, delayed calls and routines and
// tweens, LateUpdate, render, end of frame (end-of-frame routines, freeing destroyed objects, scene
// activation).
class Engine {
 public:
  // One frame of the current world lasting dt seconds of unscaled time.
  static void Frame(float unscaledDt);

  // What a world's frames call besides its objects; set by the backend and subsystems.
  struct Hooks {
    // Backend hooks; either may be empty (tests).
    std::function<void()> input;
    std::function<void()> render;
    // Extra per-frame steps registered by engine subsystems (tweens) after routines.
    std::function<void(float dt, float unscaledDt)> tween;
    // Set by the real-time loop. Otherwise every frame lasts a fixed time, and a frame first waits
    // (up to two real seconds) for work already running on other threads to post its result, so
    // that result lands in the same frame on every run.
    bool realTime = false;
  };
  static Hooks& hooks() { return World::Current().Get<Hooks>(); }
  static std::function<void()>& inputHook() { return hooks().input; }
  static std::function<void()>& renderHook() { return hooks().render; }
  static std::function<void(float, float)>& tweenHook() { return hooks().tween; }
  static bool& realTime() { return hooks().realTime; }
};

}  // namespace engine
