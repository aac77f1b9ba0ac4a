#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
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
  std::vector<engine::Ref<engine::Graphic>> toFadeImages;
  std::vector<engine::Ref<engine::Graphic>> toFadeTexts;
  bool isAnimating = false;
  std::function<void()> CompletionCallback;
  std::function<void()> OnHideFrame;
  // The celebration once the picture has grown: a burst of stars and confetti over it, and a big
  // pulsing arrow (inactive until then) that shows a child who cannot read how to go on.
  engine::Ref<engine::GameObject> nextArrow;
  engine::SpritePtr starSprite, confettiSprite;
  static constexpr int kCelebrationOrder = 320;
  static constexpr float kCalmGlowSize = 9.0f;  // world units, a little wider than the picture

  void SetSprite(engine::SpritePtr sprite);
  // Without a finished picture, the pieces themselves, each at its offset from the picture's
  // centre, make it up (and grow with it).
  struct PlacedPiece {
    engine::SpritePtr sprite;
    engine::Vector3 offset;
  };
  void AssembleFromPieces(const std::vector<PlacedPiece>& pieces);
  void Show(std::function<void()> completionCallback, std::function<void()> onHideFrame);
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void HideFrame();
  void Celebrate();
};
