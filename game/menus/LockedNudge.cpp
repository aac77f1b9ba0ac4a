#include "game/menus/LockedNudge.h"

#include "engine/tween/ObjectTweens.h"
#include "game/audio/SoundManager.h"
#include "game/state/PlayHelpers.h"

void LockedNudge::Play(engine::GameObject* object, engine::TweenHandle& shake) {
  SoundManager::PlayLockedSound();
  if (QV::PlayHelpers::CalmMotion()) return;
  shake.Kill(true);  // back to the resting scale first, so taps in a row never drift it
  shake = engine::DOShakeScale(object, kSeconds, {kStrength, kStrength, 0}, 12, 90);
}
