#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The audio backend. Every cue started is also recorded for the driver's "sounds".
class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual AudioClipPtr Load(const std::string& path) = 0;
  // Returns a voice id (>= 0) or -1.
  virtual int Play(const AudioClip& clip, float volume, bool loop, bool muted) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume, bool muted) = 0;
  virtual bool IsPlaying(int voice) const = 0;

  static Mixer& Current();
  static void Use(std::unique_ptr<Mixer> mixer);  // headless recording mixer by default

  struct PlayedCue {
    std::string clip;
    std::string channel;
    bool muted;
  };
  static void Record(PlayedCue cue);
  static std::vector<PlayedCue> TakePlayed();
};

}  // namespace engine
