#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}
class FilledPiece;

// A pointing hand that taps one piece every 1.1 s, turning it a real quarter turn each time, until
// the child touches a piece.
class TapTutorial : public engine::Component {
  ENGINE_COMPONENT(TapTutorial)
 public:
  static constexpr engine::Vector3 posOffset{0.62f, -0.85f, 0};
  static constexpr float kTiltSeconds = 0.2f;
  static constexpr float kBackSeconds = 0.1f;
  static constexpr float kRingsAfter = 0.2f;
  static constexpr float kNextTapAfter = 0.6f;
  // The hand's turns click softly, and after the first few only now and then: a child who waits
  // is not clicked at every second.
  static constexpr float kSpinVolume = 0.35f;
  static constexpr int kAudibleTaps = 3;
  static constexpr int kThenEveryTap = 4;
  // The spin sound's volume for the hand's tap number `tap` (from 1); 0 for a silent one.
  static float SpinVolumeForTap(int tap);

  engine::Ref<engine::GameObject> smallCircleObj;
  engine::Ref<engine::GameObject> bigCircleObj;
  engine::Ref<engine::GameObject> raysObj;
  engine::Ref<FilledPiece> pieceForTutorial;
  engine::OwnedSequence animSequence;

  void Init(FilledPiece* piece);
  void Show();
  void Hide();
  void Highlight(bool highlight, int mask);
  void MoveToTarget(engine::Vector3 targetPos, float duration);
  bool IsShown() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  void StartTapAnimation();
  // The rings after a tap, then the next tap.
  void ShowRings();
  void StopAnimation();
  void ShowDecorations(bool small, bool big);
  int taps_ = 0;
};
