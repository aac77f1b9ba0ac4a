#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
}

// The character's voice and mouth: plays the next voice clip and opens and closes the mouth (this
// object's vertical scale) for about as long as the clip lasts.
class TutorialCharacterMouth : public engine::Component {
  ENGINE_COMPONENT(TutorialCharacterMouth)
 public:
  static constexpr float kMouthCycle = 0.1f;
  std::vector<engine::AudioClipPtr> speakingClips;
  engine::Ref<engine::AudioSource> speakSource;
  int speakingClipIndex = 0;

  void Speak();
  void Stop();
  // Length in seconds of the clip Speak plays next; 0 without clips.
  float GetSpeakingClipLength() const;
  // Open-close halves for a clip of that length: always odd, so the mouth ends fully open, and at
  // least one, so a very short clip still moves the mouth once and never loops for ever.
  static int MouthLoops(float clipLength);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  engine::OwnedTween mouth_;
};
