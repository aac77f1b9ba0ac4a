#pragma once
#include <memory>
#include <string>

namespace engine {

// What a clip is for. Music streams from its file and steps down while a voice speaks; voices and
// effects are decoded whole, so any number of them can sound over the music.
enum class ClipKind { kEffect, kVoice, kMusic };

// A decoded sound. `native` belongs to the audio backend (null when there is no device).
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  ClipKind kind = ClipKind::kEffect;
  float peak = 1;  // its loudest sample as a share of full scale; 1 when not known
  std::shared_ptr<void> native;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
