#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

// One coin of an award's stream: grows to the counter's size while it flies there, reports its
// landing and goes.
class FlyingCoin : public engine::Component {
  ENGINE_COMPONENT(FlyingCoin)
 public:
  static constexpr float kFlightTime = 0.2f;
  void Animate(engine::SpritePtr sprite, engine::GameObject* parent, engine::Vector3 initialPos,
               engine::Vector2 mySize, engine::Vector2 targetSize, engine::Vector3 flyingTargetPos,
               std::function<void()> AnimCompleteCallback);

 protected:
  void OnDestroy() override { landed_ = nullptr; }

 private:
  std::function<void()> landed_;
};
