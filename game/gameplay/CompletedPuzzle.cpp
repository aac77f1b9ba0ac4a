#include "game/gameplay/CompletedPuzzle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFade.h"
#include "game/gameplay/BoardCues.h"
#include "game/ui/SoundManager.h"

void CompletedPuzzle::SetSprite(engine::SpritePtr sprite) {
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(sprite);
}

void CompletedPuzzle::Show(std::function<void()> completionCallback,
                           std::function<void()> onHideFrame) {
  if (isAnimating) return;
  isAnimating = true;
  gameObject()->SetActive(true);
  SoundManager::PlayPuzzleCompleteSound();
  CompletionCallback = std::move(completionCallback);
  OnHideFrame = std::move(onHideFrame);
  engine::DOScale(gameObject(), engine::Vector3::One() * targetScale, animDuration)
      .SetEase(engine::Ease::Linear);
  engine::DOMoveY(gameObject(), targetYPos, animDuration).SetEase(engine::Ease::Linear);
  Invoke("HideFrame", kHideFrameDelay, [this] {
    if (OnHideFrame) OnHideFrame();
  });
  Invoke("Celebrate", animDuration, [this] { Celebrate(); });
  for (auto* list : {&toFadeImages, &toFadeTexts}) {
    for (engine::Graphic* g : *list) {
      if (!g) continue;
      g->raycastTarget = false;
      engine::FadeTo(g, 0.0f, animDuration);
    }
  }
}

void CompletedPuzzle::Celebrate() {
  engine::Vector3 at = transform().position();
  SparkleBurst::Style stars;
  stars.count = 24;
  stars.seconds = 1.4f;
  stars.distance = 3.2f;
  stars.size = 0.5f;
  stars.spin = 180;
  stars.colors = {engine::Color::Rgb(255, 214, 64), engine::Color::White(),
                  engine::Color::Rgb(255, 170, 60)};
  SparkleBurst::Spawn(at, starSprite, kCelebrationOrder, stars);
  SparkleBurst::Style confetti;
  confetti.count = 60;
  confetti.seconds = 1.8f;
  confetti.distance = 4.5f;
  confetti.size = 0.22f;
  confetti.gravity = 4.0f;
  confetti.spin = 540;
  confetti.colors = {engine::Color::Rgb(255, 90, 120), engine::Color::Rgb(80, 190, 255),
                     engine::Color::Rgb(120, 220, 90), engine::Color::Rgb(255, 210, 60),
                     engine::Color::Rgb(190, 120, 255)};
  SparkleBurst::Spawn(at + engine::Vector3{0, 1.0f, 0}, confettiSprite, kCelebrationOrder,
                      confetti);
  if (nextArrow) nextArrow->SetActive(true);
}

void CompletedPuzzle::Update() {
  if (!isAnimating || !CompletionCallback) return;
  // Any new touch or mouse press ends the board.
  if (NewPressThisFrame()) {
    CancelInvoke();
    auto callback = std::exchange(CompletionCallback, nullptr);
    callback();
  }
}

void CompletedPuzzle::OnDestroy() {
  CancelInvoke();
  CompletionCallback = nullptr;
  OnHideFrame = nullptr;
}

void CompletedPuzzle::DescribeFields(nlohmann::json& out) const {
  out["isAnimating"] = isAnimating;
}
