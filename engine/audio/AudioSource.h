#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A playback channel on a scene object. A muted source keeps playing silently.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool linearRolloff = true;
  std::string channelName;  // reported by the driver's "sounds" (e.g. "music", "effects")

  bool mute() const { return mute_; }
  void SetMute(bool m);
  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool mute_ = false;
  int voice_ = -1;  // backend voice of Play(); one-shots are fire and forget
  double startedAt_ = 0;
};

}  // namespace engine
