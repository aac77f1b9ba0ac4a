/*
 * Plays the end of a board: the finished picture grows and moves to its final height while the
 * listed graphics fade, then a celebration runs and the next arrow appears. The picture is
 * prepared first, either as one sprite or assembled from pieces. Show stores the two callbacks and
 * schedules HideFrame and Celebrate; from then on Update waits for a press, which cancels whatever
 * is still scheduled and hands control to the completion callback.
 */
#include "game/gameplay/CompletedPuzzle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

#include <string>
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFade.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/BoardCues.h"
#include "game/state/PlayHelpers.h"

void CompletedPuzzle::SetSprite(engine::SpritePtr sprite) {
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(sprite);
}

void CompletedPuzzle::AssembleFromPieces(const std::vector<PlacedPiece>& pieces) {
  auto* own = gameObject()->GetComponent<engine::SpriteRenderer>();
  // Cleared so that the whole picture is not drawn together with its pieces. The pieces are
  // children, so the scaling and movement in Show carry them along.
  if (own) own->sprite = nullptr;
  for (size_t j = 0; j < pieces.size(); ++j) {
    engine::GameObject* part = gameObject()->CreateChild("Piece " + std::to_string(j + 1));
    part->SetLayer(gameObject()->layer());
    part->transform().SetLocalPosition(pieces[j].offset);
    auto* r = part->AddComponent<engine::SpriteRenderer>();
    r->sprite = pieces[j].sprite;
    if (own) r->sortingOrder = own->sortingOrder;
  }
}

void CompletedPuzzle::Show(std::function<void()> completionCallback,
                           std::function<void()> onHideFrame) {
  // A repeated call during the show must not replace the stored callbacks or schedule the
  // celebration twice.
  if (isAnimating) return;
  isAnimating = true;
  gameObject()->SetActive(true);
  SoundManager::PlayPuzzleCompleteSound();
  CompletionCallback = std::move(completionCallback);
  OnHideFrame = std::move(onHideFrame);
  engine::DOScale(gameObject(), engine::Vector3::One() * targetScale, animDuration)
      .SetEase(engine::Ease::Linear);
  engine::DOMoveY(gameObject(), targetYPos, animDuration).SetEase(engine::Ease::Linear);
  Invoke(&CompletedPuzzle::HideFrame, kHideFrameDelay);
  Invoke(&CompletedPuzzle::Celebrate, animDuration);
  for (auto* list : {&toFadeImages, &toFadeTexts}) {
    for (engine::Graphic* g : engine::Alive(*list)) {
      if (!g) continue;
      // Switched off at once, so a graphic that is still fading no longer takes taps.
      g->raycastTarget = false;
      engine::FadeTo(g, 0.0f, animDuration);
    }
  }
}

void CompletedPuzzle::HideFrame() {
  if (OnHideFrame) OnHideFrame();
}

void CompletedPuzzle::Celebrate() {
  using engine::Color;
  // Read here rather than in Show, because the picture has moved in the meantime and the effects
  // belong where it ends up.
  engine::Vector3 at = transform().position();
  if (QV::PlayHelpers::CalmMotion()) {
    // Calm: a soft glow instead of bursts; the sound has already played.
    GlowCue::Spawn(at, kCalmGlowSize, kCelebrationOrder);
    // This branch returns early, so it has to reveal the arrow itself.
    if (nextArrow) nextArrow->SetActive(true);
    return;
  }
  SparkleBurst::Spawn(
      at, starSprite, kCelebrationOrder,
      {.count = 24,
       .seconds = 1.4f,
       .distance = 6.0f,
       .size = 0.5f,
       .spin = 180,
       .colors = {Color::Rgb(255, 214, 64), Color::White(), Color::Rgb(255, 170, 60)}});
  SparkleBurst::Spawn(
      at + engine::Vector3{0, 1.0f, 0}, confettiSprite, kCelebrationOrder,
      {.count = 60,
       .seconds = 1.8f,
       .distance = 9.0f,
       .size = 0.22f,
       .gravity = 4.0f,
       .spin = 360,  // at most a turn a second: no bit glints more than twice a second
       .colors = {Color::Rgb(255, 90, 120), Color::Rgb(80, 190, 255), Color::Rgb(120, 220, 90),
                  Color::Rgb(255, 210, 60), Color::Rgb(190, 120, 255)}});
  if (nextArrow) nextArrow->SetActive(true);
}

void CompletedPuzzle::Update() {
  if (!isAnimating || !CompletionCallback) return;
  // Any new touch or mouse press ends the board.
  if (NewPressThisFrame()) {
    // A press counts even while the picture is still growing, so HideFrame and Celebrate may be
    // pending and must not run after the board has ended.
    CancelInvoke();
    // Emptied before the call, so it runs only once. The local copy also keeps the function alive
    // if the callback leads to OnDestroy, which clears the member.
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
