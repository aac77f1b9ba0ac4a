/*
 * Runs an endless tap loop on a hand placed beside a piece. StartTapAnimation tilts the hand and
 * back, its completion turns the piece and schedules ShowRings, and ShowRings schedules
 * StartTapAnimation again. The loop therefore lives partly in a tween and partly in a delayed
 * call, and whatever ends it has to stop both.
 */
#include "game/gameplay/TapTutorial.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/gameplay/FilledPiece.h"

void TapTutorial::Init(FilledPiece* piece) {
  pieceForTutorial = piece;
  Show();
}

void TapTutorial::Show() {
  if (auto* piece = pieceForTutorial.Get())
    transform().SetPosition(piece->transform().position() + posOffset);
  gameObject()->SetActive(true);
  StartTapAnimation();
}

bool TapTutorial::IsShown() const {
  return gameObject()->activeSelf();
}

void TapTutorial::ShowRings() {
  ShowDecorations(true, true);
  Invoke(&TapTutorial::StartTapAnimation, kNextTapAfter);
}

void TapTutorial::StartTapAnimation() {
  // Clears the pending call and the running tweens first, so that a second Show restarts the loop
  // instead of running two side by side.
  CancelInvoke();
  animSequence.Kill();
  engine::DOKill(gameObject());
  ShowDecorations(false, false);
  engine::GameObject* self = gameObject();
  engine::Ref<TapTutorial> ref(this);
  animSequence = engine::Tweens::Sequence();
  // The tilt towards the screen draws foreshortened: the hand seems to press the piece.
  animSequence
      .Append(engine::DOLocalRotate(self, {20, 0, 0}, kTiltSeconds).SetEase(engine::Ease::Linear))
      .Append(engine::DOLocalRotate(self, {0, 0, 0}, kBackSeconds).SetEase(engine::Ease::Linear))
      .SetTarget(self)
      .OnComplete([ref] {
        // The sequence may finish after this component is gone, hence a checked reference rather
        // than a plain pointer.
        if (!ref) return;
        TapTutorial* t = ref.Get();
        t->ShowDecorations(true, false);
        ++t->taps_;
        if (auto* piece = t->pieceForTutorial.Get())
          piece->Rotate(FilledPiece::kNextQuarterTurn, FilledPiece::kUsualTurnTime,
                        FilledPiece::kUnlessTurning, SpinVolumeForTap(t->taps_));
        // One round is 0.2 s tilt, 0.1 s back, 0.2 s until the rings and 0.6 s until the next tap:
        // 1.1 s.
        t->Invoke(&TapTutorial::ShowRings, kRingsAfter);
      });
}

float TapTutorial::SpinVolumeForTap(int tap) {
  // Taps 1, 2 and 3 sound, then 4, 8, 12 and so on; 5, 6 and 7 are silent.
  return tap <= kAudibleTaps || tap % kThenEveryTap == 0 ? kSpinVolume : 0;
}

void TapTutorial::ShowDecorations(bool small, bool big) {
  if (smallCircleObj) smallCircleObj->SetActive(small);
  if (bigCircleObj) bigCircleObj->SetActive(big);
  if (raysObj) raysObj->SetActive(big);
}

void TapTutorial::StopAnimation() {
  animSequence.Kill();
  ShowDecorations(false, false);
}

void TapTutorial::Hide() {
  // Without this a waiting ShowRings or StartTapAnimation would bring the loop back on a hidden
  // hand.
  CancelInvoke();
  StopAnimation();
  engine::DOKill(gameObject());
  // A tween killed halfway leaves the hand tilted, so the rotation is put back by hand.
  transform().SetLocalEulerAngles({0, 0, 0});
  gameObject()->SetActive(false);
}

void TapTutorial::Highlight(bool highlight, int mask) {
  if (auto* piece = pieceForTutorial.Get()) piece->Highlight(highlight, mask);
}

void TapTutorial::MoveToTarget(engine::Vector3 targetPos, float duration) {
  // The tap loop ends before the move, since its next round would kill the move along with the
  // object's other tweens. The hand disappears on arrival.
  CancelInvoke();
  StopAnimation();
  engine::DOKill(gameObject());
  transform().SetLocalEulerAngles({0, 0, 0});
  engine::GameObject* self = gameObject();
  engine::DOMove(self, targetPos + posOffset, duration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] { self->SetActive(false); });
}

void TapTutorial::OnDestroy() {
  CancelInvoke();
  animSequence.Kill();
}

void TapTutorial::DescribeFields(nlohmann::json& out) const {
  out["taps"] = taps_;
  out["animating"] = animSequence.IsActive();
}
