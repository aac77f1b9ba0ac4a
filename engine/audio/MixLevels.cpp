/*
 * Works out playback gains in two steps: one pass sets each gain and adds up the weighted peaks,
 * then a second scales them all if that sum is too high.
 */
#include "engine/audio/MixLevels.h"

#include <algorithm>

namespace engine {

std::vector<float> MixGains(std::span<const MixVoice> voices) {
  bool speaking = std::any_of(voices.begin(), voices.end(), [](const MixVoice& v) {
    return v.kind == ClipKind::kVoice && !v.muted;
  });
  std::vector<float> gains;
  gains.reserve(voices.size());
  float loudest = 0;  // what the voices could add up to at one instant
  for (const MixVoice& v : voices) {
    float gain = v.muted ? 0 : std::clamp(v.volume, 0.0f, 1.0f);
    if (speaking && v.kind == ClipKind::kMusic) gain *= kMusicUnderVoice;
    gains.push_back(gain);
    loudest += gain * std::clamp(v.peak, 0.0f, 1.0f);
  }
  // Two effects at volume 1 and peak 1 add up to 2, so each gain becomes 0.485.
  if (loudest > kMixHeadroom)
    for (float& g : gains) g *= kMixHeadroom / loudest;
  return gains;
}

}  // namespace engine
