#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine
class EmptyPiece;

// How a piece shows a child what is happening to it: lifted with a shadow while held, the open slot
// under it lit, a wiggle and a curved arrow when the right answer was dropped turned, sparkles when
// it snaps in. Each piece keeps one; its wiggle dies with it.
class PieceFeedback {
 public:
  // A lifted piece grows a little and casts a soft shadow down and to the right.
  static constexpr float kLiftScale = 1.08f;
  static constexpr engine::Vector2 kShadowOffset{0.1f, -0.16f};
  static constexpr float kWiggleSeconds = 0.5f;
  static constexpr float kWiggleDegrees = 9.0f;
  static constexpr int kCueSortingOrder = 190;  // above every loose piece, below a dragged one

  // Lifted: larger, with `shadow` showing `sprite`'s picture offset the same way whatever the
  // piece's turn. Down: back at `restScale`, no shadow.
  static void SetLifted(engine::Transform& piece, engine::SpriteRenderer* shadow,
                        const engine::SpriteRenderer* sprite, bool lifted, float restScale);

  // Lights `slot` (null: none), putting out the one lit before.
  void LightSlot(EmptyPiece* slot);
  EmptyPiece* LitSlot() const;

  // A short wiggle about the piece's current angle, its label kept upright; `done` runs when it
  // has ended by itself.
  void Wiggle(engine::GameObject& piece, engine::TextMesh* label, std::function<void()> done);
  // Ends a wiggle at once, the piece back at the angle it wiggled about; false when none ran.
  bool StopWiggle(engine::Transform& piece, engine::TextMesh* label);
  bool IsWiggling() const { return wiggleTween_.IsActive(); }

  // The curved arrow over a label that says "turn me"; fading once the piece turns, gone once it
  // is placed.
  static void ShowTurnHint(engine::TextMesh* label);
  static void FadeTurnHint(engine::TextMesh* label);
  static void RemoveTurnHint(engine::TextMesh* label);
  static void Sparkle(engine::Vector3 at);

  // The piece goes: its light goes out and its wiggle stops where it is.
  void Clear();

 private:
  engine::OwnedTween wiggleTween_;
  float wiggleBase_ = 0;
  engine::Ref<EmptyPiece> litSlot_;
};
