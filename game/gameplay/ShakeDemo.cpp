/*
 * Shows a picture, rocks it after a short delay, raises an event and hides it again. Shake
 * schedules Wobble, Wobble builds the sequence, and Stop undoes both, whether called from outside
 * or at the end.
 */
#include "game/gameplay/ShakeDemo.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"

void ShakeDemo::Shake() {
  gameObject()->SetActive(true);
  CancelInvoke();
  Invoke(&ShakeDemo::Wobble, kStartDelay);
}

bool ShakeDemo::IsShowing() const {
  return gameObject()->activeSelf();
}

void ShakeDemo::Wobble() {
  engine::GameObject* self = gameObject();
  float z = transform().localRotationZ();
  auto turn = [self](float angle, float seconds) {
    return engine::DOLocalRotate(self, {0, 0, angle}, seconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear);
  };
  engine::SequenceHandle inner = engine::Tweens::Sequence();
  // One swing goes 15 degrees out, 30 back and 15 home in 0.4 s. Three swings and the 0.5 s rest
  // take 1.7 s, and three such rounds 5.1 s.
  inner.Append(turn(z + angleToChange, shakeDuration))
      .Append(turn(z - angleToChange, 2 * shakeDuration))
      .Append(turn(z, shakeDuration))
      .SetLoops(3);
  mainSequence.Kill();
  mainSequence = engine::Tweens::Sequence();
  engine::Ref<ShakeDemo> ref(this);
  mainSequence.Append(inner).AppendInterval(0.5f).SetLoops(3).SetTarget(self).OnComplete([ref] {
    if (!ref) return;
    ref->OnShakeComplete.Invoke();
    // A listener may have destroyed this object, so the reference is tested a second time before
    // Stop.
    if (ref) ref->Stop();
  });
}

void ShakeDemo::Stop() {
  CancelInvoke();
  mainSequence.Kill();
  engine::DOKill(gameObject());
  gameObject()->SetActive(false);
}

void ShakeDemo::OnDestroy() {
  CancelInvoke();
  mainSequence.Kill();
  OnShakeComplete.Clear();
}

void ShakeDemo::DescribeFields(nlohmann::json& out) const {
  out["wobbling"] = mainSequence.IsActive();
}
