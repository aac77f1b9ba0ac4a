/*
 * Gives a piece its visible reactions: lift and shadow, the lit slot, the wiggle, the turn hint
 * and sparkles. The object itself remembers the lit slot and the running wiggle with its rest
 * angle, while the other effects work on the objects passed in. StopWiggle puts the rest angle
 * back, and Clear ends the wiggle and the slot's light together.
 */
#include "game/gameplay/PieceFeedback.h"

#include <cmath>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/BoardCues.h"
#include "game/gameplay/EmptyPiece.h"

using engine::Vector2;
using engine::Vector3;

void PieceFeedback::SetLifted(engine::Transform& piece, engine::SpriteRenderer* shadow,
                              const engine::SpriteRenderer* sprite, bool lifted, float restScale) {
  piece.SetLocalScale(Vector3::One() * (lifted ? kLiftScale : restScale));
  if (!shadow) return;
  shadow->SetEnabled(lifted);
  if (!lifted) return;
  if (sprite) shadow->sprite = sprite->sprite;
  // Undo the piece's turn for the offset, so the shadow always falls the same way.
  float a = -piece.localRotationZ() * engine::kDeg2Rad;
  // Divided by the lift scale because the lifted piece's own scale enlarges it again. With the
  // piece turned 90 degrees, an offset of (1, 0) becomes (0, -1) locally, which the turn brings
  // back to (1, 0).
  Vector2 o = kShadowOffset * (1.0f / kLiftScale);
  shadow->transform().SetLocalPosition(
      {o.x * std::cos(a) - o.y * std::sin(a), o.x * std::sin(a) + o.y * std::cos(a), 0.01f});
}

EmptyPiece* PieceFeedback::LitSlot() const {
  return litSlot_.Get();
}

void PieceFeedback::LightSlot(EmptyPiece* slot) {
  // Repeated calls for the same slot stop here, so its light is not switched off and on.
  if (slot == litSlot_.Get()) return;
  if (EmptyPiece* old = litSlot_.Get()) old->SetLit(false);
  litSlot_ = slot;
  if (slot) slot->SetLit(true);
}

void PieceFeedback::Wiggle(engine::GameObject& piece, engine::TextMesh* label,
                           std::function<void()> done) {
  float base = piece.transform().localRotationZ();
  wiggleBase_ = base;
  engine::Ref<engine::GameObject> self(&piece);
  engine::Ref<engine::TextMesh> text(label);
  auto apply = [self, text, base](float t) {
    if (!self) return;
    float angle = base + kWiggleDegrees * std::sin(t * 4 * 3.14159265f) * (1 - t);
    self->transform().SetLocalRotationZ(angle);
    if (text) text->transform().SetLocalRotationZ(-angle);
  };
  // Shared because the getter and setter outlive this call and must see the same number.
  auto progress = std::make_shared<float>(0);
  wiggleTween_ = engine::Tweens::To([progress] { return *progress; },
                                    [progress, apply](float t) {
                                      *progress = t;
                                      apply(t);
                                    },
                                    1.0f, kWiggleSeconds);
  // The tween is this member's: it cannot call back after the piece has gone.
  wiggleTween_.SetEase(engine::Ease::Linear)
      .SetTarget(&piece, [self] { return static_cast<bool>(self); })
      .OnComplete([this, apply, done = std::move(done)] {
        apply(1);
        // Cleared before done runs, so a wiggle started from done keeps its new handle.
        wiggleTween_ = engine::TweenHandle();
        if (done) done();
      });
}

// Restores the angle stored by Wiggle, since a tween cut off mid-swing would leave the piece and
// label tilted. Returns false and changes nothing when no wiggle is running.
bool PieceFeedback::StopWiggle(engine::Transform& piece, engine::TextMesh* label) {
  if (!wiggleTween_.IsActive()) return false;
  wiggleTween_.Kill();
  wiggleTween_ = engine::TweenHandle();
  piece.SetLocalRotationZ(wiggleBase_);
  if (label) label->transform().SetLocalRotationZ(-wiggleBase_);
  return true;
}

void PieceFeedback::ShowTurnHint(engine::TextMesh* label) {
  if (label) TurnHintCue::Show(label->gameObject(), kCueSortingOrder);
}

// Only marks the cues as fading and leaves them attached, whereas RemoveTurnHint destroys them.
void PieceFeedback::FadeTurnHint(engine::TextMesh* label) {
  if (!label) return;
  for (const auto& child : label->gameObject()->children())
    if (auto* cue = child->GetComponent<TurnHintCue>()) cue->fading = true;
}

void PieceFeedback::RemoveTurnHint(engine::TextMesh* label) {
  if (!label) return;
  for (const auto& child : label->gameObject()->children())
    if (child->GetComponent<TurnHintCue>()) engine::Destroy(child.get());
}

void PieceFeedback::Sparkle(Vector3 at) {
  using engine::Color;
  SparkleBurst::Spawn(
      at, engine::Resources::LoadSprite("UI/Confetti"), kCueSortingOrder + 20,
      {.count = 10,
       .colors = {Color::Rgb(255, 214, 64), Color::White(), Color::Rgb(255, 150, 200)}});
}

// The slot is a separate object, so it would stay lit if it were not switched off here.
void PieceFeedback::Clear() {
  wiggleTween_.Kill();
  LightSlot(nullptr);
}
