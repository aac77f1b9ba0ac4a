#pragma once
#include "engine/core/World.h"

namespace engine {

// The only clock the game reads, one per world. The engine sets it once per frame; in driver and
// test mode every frame lasts the fixed frame time. The running times are doubles: a float sum of
// frame times loses enough after a few seconds that the same wait would last a different number of
// frames depending on when it started.
struct Time {
  struct Values {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int frameCount = 0;
  };
  static Values& Of(World& world) { return world.Get<Values>(); }
  static Values& Now() { return Of(World::Current()); }

  static float& deltaTime() { return Now().deltaTime; }
  static float& unscaledDeltaTime() { return Now().unscaledDeltaTime; }
  static double& time() { return Now().time; }
  static double& unscaledTime() { return Now().unscaledTime; }
  static double& realtimeSinceStartup() { return Now().realtimeSinceStartup; }
  static float& timeScale() { return Now().timeScale; }
  static int& frameCount() { return Now().frameCount; }

  // A wait is due when the clock is within this of its end. Waits are floats added to a double
  // clock; without the slack a wait of exactly three frames could fall a rounding error short of
  // its third frame.
  static constexpr double kDueSlack = 1e-6;
  static bool IsDue(double at, double now) { return now + kDueSlack >= at; }
};

}  // namespace engine
