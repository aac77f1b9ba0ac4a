#pragma once

namespace engine {

// The only clock the game reads. The engine sets it once per frame; in driver and test mode every
// frame lasts the fixed frame time. The running times are doubles: a float sum of frame times loses
// enough after a few seconds that the same wait would last a different number of frames depending
// on when it started.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double time = 0;
  static inline double unscaledTime = 0;
  static inline double realtimeSinceStartup = 0;
  static inline float timeScale = 1;
  static inline int frameCount = 0;

  // A wait is due when the clock is within this of its end. Waits are floats added to a double
  // clock; without the slack a wait of exactly three frames could fall a rounding error short of
  // its third frame.
  static constexpr double kDueSlack = 1e-6;
  static bool IsDue(double at, double now) { return now + kDueSlack >= at; }

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
