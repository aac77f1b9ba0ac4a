#pragma once
#include <memory>
#include <string>

namespace engine {

// A decoded sound. `native` belongs to the audio backend (null when there is no device).
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  std::shared_ptr<void> native;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
