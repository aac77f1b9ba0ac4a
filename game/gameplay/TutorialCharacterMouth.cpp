/*
 * Plays voice clips in turn and moves the mouth by tweening the object's vertical scale. Speak
 * takes the clip at speakingClipIndex, starts it, advances the index and then sizes the mouth
 * tween to the clip's length. Stop settles the mouth fully open but leaves the voice playing.
 */
#include "game/gameplay/TutorialCharacterMouth.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/NativeExtensions.h"
#include "game/audio/ReadAloud.h"
#include "game/state/Utils.h"

int TutorialCharacterMouth::MouthLoops(float clipLength) {
  // Written as a negation so that NaN is caught along with zero and negative lengths.
  if (!(clipLength > 0) || !std::isfinite(clipLength)) return 1;
  // The small epsilon keeps 0.3 s from reading as 2.999... cycles.
  int b = static_cast<int>(std::floor(clipLength / kMouthCycle + 1e-4f));
  // Each loop runs between half open and open, so an odd count ends open. A 0.3 s clip gives 3
  // loops, 0.45 s gives 4 and drops to 3, and 0.05 s gives 0, which the next line raises to 1.
  int loops = b % 2 == 1 ? b : b - 1;
  return loops < 1 ? 1 : loops;
}

float TutorialCharacterMouth::GetSpeakingClipLength() const {
  if (speakingClips.empty()) return 0;
  const auto& clip = speakingClips[speakingClipIndex % speakingClips.size()];
  return clip ? clip->length : 0;
}

void TutorialCharacterMouth::Speak() {
  // Read before the index moves on below; afterwards it would be the length of the following clip.
  float length = GetSpeakingClipLength();
  if (!speakingClips.empty()) {
    const auto& clip = speakingClips[speakingClipIndex % speakingClips.size()];
    if (!speakSource) {
      speakSource = NativeExtensions::AddAudioSource(gameObject(), nullptr, 1, false);
      speakSource->channelName = "tutorial";
    }
    // Set on every line spoken, because the source is kept and the sound setting may have changed
    // since.
    speakSource->SetMute(QV::Utils::IsSoundMuted());
    speakSource->Stop();
    speakSource->clip = clip;
    if (clip) speakSource->Play();
    ReadAloud::GiveWayTo(
        speakSource.Get());  // one voice at a time: the character's line goes first
    speakingClipIndex = (speakingClipIndex + 1) % static_cast<int>(speakingClips.size());
  }
  mouth_.Kill();
  engine::DOKill(gameObject());
  transform().SetLocalScale({1, 0.5f, 1});
  engine::GameObject* self = gameObject();
  mouth_ = engine::DOScaleY(self, 1, kMouthCycle);
  mouth_.SetEase(engine::Ease::Linear)
      .SetLoops(MouthLoops(length), engine::LoopType::Yoyo)
      .OnComplete([self] {
        self->transform().SetLocalScale({1, 1, 1});
      });
}

void TutorialCharacterMouth::Stop() {
  mouth_.Kill();
  engine::DOKill(gameObject());
  transform().SetLocalScale({1, 1, 1});
}

void TutorialCharacterMouth::OnDestroy() {
  mouth_.Kill();
}

void TutorialCharacterMouth::DescribeFields(nlohmann::json& out) const {
  out["speakingClipIndex"] = speakingClipIndex;
  out["speaking"] = mouth_.IsActive();
  out["clips"] = speakingClips.size();
}
