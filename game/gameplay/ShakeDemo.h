#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

// The shaken-phone picture: wobbles three times three (5.1 s), then reports so the board shuffles
// as if the device had been shaken.
class ShakeDemo : public engine::Component {
  ENGINE_COMPONENT(ShakeDemo)
 public:
  static constexpr float angleToChange = 15;
  static constexpr float shakeDuration = 0.1f;
  static constexpr float kStartDelay = 0.25f;
  engine::Event<> OnShakeComplete;
  engine::OwnedSequence mainSequence;

  void Shake();
  void Stop();
  bool IsShowing() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  void Wobble();
};
