#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Graphic;
class GameObject;
}  // namespace engine

// The finished picture: grows into view when the last piece is placed; a touch anywhere ends the
// board.
class CompletedPuzzle : public engine::Component {
  ENGINE_COMPONENT(CompletedPuzzle)
 public:
  static constexpr float animDuration = 0.5f;
  static constexpr float kHideFrameDelay = 0.375f;

  float targetScale = 1.25f;
  float targetYPos = -4.65f;
  std::vector<engine::Graphic*> toFadeImages;
  std::vector<engine::Graphic*> toFadeTexts;
  bool isAnimating = false;
  std::function<void()> CompletionCallback;
  std::function<void()> OnHideFrame;
  // The celebration once the picture has grown: a burst of stars and confetti over it, and a big
  // pulsing arrow (inactive until then) that shows a child who cannot read how to go on.
  engine::GameObject* nextArrow = nullptr;
  engine::SpritePtr starSprite, confettiSprite;
  static constexpr int kCelebrationOrder = 320;

  void SetSprite(engine::SpritePtr sprite);
  void Show(std::function<void()> completionCallback, std::function<void()> onHideFrame);
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Celebrate();
};
