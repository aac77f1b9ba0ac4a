#pragma once

namespace engine {

// The only clock the game reads. The engine sets it once per frame; in driver and test mode every
// frame lasts the fixed frame time.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float time = 0;
  static inline float unscaledTime = 0;
  static inline double realtimeSinceStartup = 0;
  static inline float timeScale = 1;
  static inline int frameCount = 0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
