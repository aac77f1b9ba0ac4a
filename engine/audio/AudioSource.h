#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A playback channel on a scene object. A muted source keeps playing silently. Play and
// PlayOneShot are recorded for the driver's "sounds" with the source's channel name.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;
  AudioClipPtr clip;
  float volume = 1;  // changes reach the playing voice within a frame
  bool loop = false;
  bool playOnAwake = false;  // plays when first started and on each later enable
  bool linearRolloff = true;
  std::string channelName;  // reported by the driver's "sounds" (e.g. "music", "effects")

  bool mute() const { return mute_; }
  void SetMute(bool m);
  // Restarts the clip; does nothing (one log line) on an inactive or disabled source.
  void Play();
  void Stop();
  // Overlaps whatever plays; fire and forget (it is not stopped with the source).
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool mute_ = false;
  int voice_ = -1;  // backend voice of Play(); one-shots are fire and forget
  double startedAt_ = 0;
  float appliedVolume_ = 1;
  bool started_ = false;
};

}  // namespace engine
