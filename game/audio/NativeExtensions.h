#pragma once
#include <random>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// Small helpers shared across the game.
struct NativeExtensions {
  // Shuffles in place with a fresh generator per call: while n > 1, pick k in [0, n), decrease n,
  // swap elements k and n.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    std::mt19937 rng = engine::Random::NewGenerator();
    size_t n = list.size();
    while (n > 1) {
      std::uniform_int_distribution<size_t> pick(0, n - 1);
      size_t k = pick(rng);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // Index of the highest set bit of the mask, -1 for 0.
  static int LayerMaskToLayer(int mask);

  // Lifts an object and its label onto the mask's layer, or puts both back on defaultLayer. The
  // all-layers mask (-1) leaves them alone.
  static void MoveToHighlightLayer(engine::GameObject* object, engine::GameObject* label,
                                   bool highlight, int mask, int defaultLayer);

  // An audio source with that clip, volume and loop flag, linear roll-off, no automatic start.
  static engine::AudioSource* AddAudioSource(engine::GameObject* object, engine::AudioClipPtr clip,
                                             float volume, bool loop);
};
