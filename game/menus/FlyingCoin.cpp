/*
 * Flies one coin picture to a target and then removes it. Animate builds the image on its own
 * object, runs a resize and a move of equal length, and reports the landing from the end of the
 * move.
 */
#include "game/menus/FlyingCoin.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSpace.h"

void FlyingCoin::Animate(engine::SpritePtr sprite, engine::GameObject* parent,
                         engine::Vector3 initialPos, engine::Vector2 mySize,
                         engine::Vector2 targetSize, engine::Vector3 flyingTargetPos,
                         std::function<void()> AnimCompleteCallback) {
  engine::GameObject* self = gameObject();
  self->SetParent(parent, false);
  self->transform().SetLocalScale({1, 1, 1});
  engine::SetUiWorldPosition(self, initialPos);
  auto* image = self->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  image->preserveAspect = true;
  image->rectTransform().sizeDelta = mySize;
  landed_ = std::move(AnimCompleteCallback);

  // Matched by height: a coin 40 high bound for a target 60 high grows by 1.5. A zero height keeps
  // the size.
  float grow = mySize.y != 0 ? targetSize.y / mySize.y : 1;
  engine::DOScale(self, {grow, grow, grow}, kFlightTime).SetEase(engine::Ease::Linear);
  // The counter's own width, subtracted as it is: the coin lands on the counter's coin picture.
  engine::Vector3 to{flyingTargetPos.x - 0.4f * targetSize.x, flyingTargetPos.y, flyingTargetPos.z};
  engine::Ref<FlyingCoin> ref(this);
  engine::DOUiMove(self, to, kFlightTime).SetEase(engine::Ease::Linear).OnComplete([ref] {
    if (!ref) return;
    // The landing callback may destroy the parent and this coin with it, so the callback is moved
    // out first and the coin is tested again afterwards.
    engine::Ref<engine::GameObject> coin(ref->gameObject());
    auto landed = std::move(ref->landed_);
    if (landed) landed();
    if (coin) engine::Destroy(coin.Get());
  });
}
