#pragma once
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sounding voice as the mix sees it.
struct MixVoice {
  ClipKind kind = ClipKind::kEffect;
  float volume = 1;  // as its source asked
  float peak = 1;    // of its clip
  bool muted = false;
};

// Music steps down to this share of its volume while a voice speaks, so the words stay clear.
inline constexpr float kMusicUnderVoice = 0.55f;
// The most the sounds may add up to: a little under full scale, for the device's rounding.
inline constexpr float kMixHeadroom = 0.97f;

// The level each voice plays at, in the same order: its own volume, music ducked while a voice is
// heard, and everything scaled down together when the peaks could add up past the headroom, so
// the mix never clips however much overlaps.
std::vector<float> MixGains(std::span<const MixVoice> voices);

}  // namespace engine
