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

  // Set by the real-time loop. Otherwise every frame lasts a fixed time, and a frame first waits
  // (up to two real seconds) for work already running on other threads to post its result, so that
  // result lands in the same frame on every run.
  static inline bool realTime = false;
};

}  // namespace engine
