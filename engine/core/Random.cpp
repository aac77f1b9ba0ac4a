/*
 * Draws the game's random numbers from one generator per world, so each draw shifts the results of
 * those after it.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {
struct Source {
  std::mt19937_64 engine{std::random_device{}()};
};
}  // namespace

std::mt19937_64& Random::Engine() {
  return World::Current().Get<Source>().engine;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

void Random::SeedFromEntropy() {
  std::random_device device;
  // One 32-bit draw fills the high half of the seed, the other the low half.
  Engine().seed((uint64_t(device()) << 32) ^ device());
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes its upper bound, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
  return dist(Engine());
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

std::mt19937 Random::NewGenerator() {
  return std::mt19937(static_cast<uint32_t>(Engine()()));
}

}  // namespace engine
