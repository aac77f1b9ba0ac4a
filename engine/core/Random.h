#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game, one per world. Unseeded it starts from the device's
// entropy; `--seed` and tests seed it so a run is reproducible.
class Random {
 public:
  static void Seed(uint64_t seed);
  static void SeedFromEntropy();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();
  // A fresh generator seeded from the global source ("a new random generator per call" stays
  // reproducible under a fixed seed).
  static std::mt19937 NewGenerator();
  static std::mt19937_64& Engine();
};

}  // namespace engine
