/*
 * Runs an award as a chain of tweens in which each step starts the next from its completion
 * callback. Both Init forms prepare the panel and then play the coin part: scale in, a coroutine
 * that launches the coins, and a scale out once the last one has landed. The medal form then
 * scales the panel in again with the medal in place of the badge and flies the medal away. Both
 * chains end in Finish, which reports the amount and destroys the object. Callbacks hold weak
 * references and test them, because the panel can be gone before a tween ends.
 */
#include "game/menus/AwardAnimPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/audio/SoundManager.h"
#include "game/menus/FlyingCoin.h"
#include "game/menus/PuzzleSelectButton.h"

using engine::Ref;
using engine::Vector3;

namespace {
// Gives null when there is no text, so callers test the result before using it.
engine::GameObject* BadgeOf(engine::Text* coinsText) {
  return coinsText ? coinsText->gameObject()->parent() : nullptr;
}
void SetShown(engine::Image* image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

// Has to run before ShowCoinAnim, which relies on the amount, the scale and the coin callback
// stored here.
void AwardAnimPanel::CommonSetUp(int coinsAwardValue, std::function<void(int)> onAddCoins) {
  coinsRewardValue = coinsAwardValue;
  if (!transformToAnimate) transformToAnimate = gameObject();
  // The value -1, -1, -1 marks a scale not captured yet. It must be read before the next step sets
  // the scale to zero, and a later set-up must keep the first value, or the panel would grow back
  // to nothing.
  if (originalScale == Vector3{-1, -1, -1})
    originalScale = transformToAnimate->transform().localScale();
  transformToAnimate->transform().SetLocalScale({0, 0, 0});
  SetShown(medalImage.Get(), false);
  if (auto* badge = BadgeOf(coinsText.Get())) badge->SetActive(false);
  OnAddCoins = std::move(onAddCoins);
}

void AwardAnimPanel::Init(int coinsAwardValue, engine::SpritePtr medalSprite,
                          PuzzleSelectButton* puzzleSelectButton, Vector3 targetScale,
                          engine::RectTransform* target, QV::GameMode gameMode,
                          std::function<void(int)> onAddCoins,
                          std::function<void(int)> CompletionCallback) {
  CommonSetUp(coinsAwardValue, std::move(onAddCoins));
  completion_ = std::move(CompletionCallback);
  Ref<AwardAnimPanel> self(this);
  Ref<PuzzleSelectButton> button(puzzleSelectButton);
  // The medal part waits in this callback until the coins have landed and the panel has shrunk, so
  // the two parts never share the panel.
  ShowCoinAnim(target, [self, button, medalSprite, targetScale, gameMode] {
    if (!self) return;
    // Without the button there is nowhere to fly: the medal still pops up where the panel is.
    auto fly = [self, medalSprite, targetScale](Vector3 slot) {
      if (self)
        self->ShowBadgeAnim(medalSprite, slot, targetScale, [self] {
          if (self) self->Finish();
        });
    };
    // GetMedalPos hands over the slot through a callback, so the flight is packed as a function
    // that both branches can use.
    if (button)
      button->GetMedalPos(gameMode, fly);
    else
      fly(engine::UiWorldPosition(self->gameObject()));
  });
}

void AwardAnimPanel::Init(int coinsAwardValue, engine::RectTransform* target,
                          std::function<void(int)> onAddCoins,
                          std::function<void(int)> CompletionCallback) {
  CommonSetUp(coinsAwardValue, std::move(onAddCoins));
  completion_ = std::move(CompletionCallback);
  Ref<AwardAnimPanel> self(this);
  ShowCoinAnim(target, [self] {
    if (self) self->Finish();
  });
}

// The callback comes about one second after the call: 0.5 s of delay, then 0.5 s of growth. Only
// the x of originalScale is used, so a scale of 2, 3, 1 would come back as 2, 2, 2.
void AwardAnimPanel::ShowScaleInAnim(std::function<void()> Callback) {
  engine::GameObject* t = transformToAnimate.Get();
  t->transform().SetLocalScale({0, 0, 0});
  float s = originalScale.x;
  engine::DOScale(t, {s, s, s}, animTime)
      .SetDelay(delay)
      .SetEase(showEase)
      .OnComplete([cb = std::move(Callback)] {
        if (cb) cb();
      });
}

// Has the same timing as the scale in but leaves the panel at zero scale, which is where the next
// scale in begins.
void AwardAnimPanel::ShowScaleOutAnim(std::function<void()> Callback) {
  engine::DOScale(transformToAnimate.Get(), {0, 0, 0}, animTime)
      .SetDelay(delay)
      .SetEase(hideEase)
      .OnComplete([cb = std::move(Callback)] {
        if (cb) cb();
      });
}

void AwardAnimPanel::ShowCoinAnim(engine::RectTransform* target, std::function<void()> Callback) {
  SetShown(medalImage.Get(), false);
  if (coinsText) coinsText->text = "+" + std::to_string(coinsRewardValue);
  if (auto* badge = BadgeOf(coinsText.Get())) badge->SetActive(true);
  Ref<AwardAnimPanel> self(this);
  Ref<engine::RectTransform> targetRef(target);
  // The coins start only when the badge has reached full size, so they leave from its final
  // position.
  ShowScaleInAnim([self, targetRef, cb = std::move(Callback)]() mutable {
    if (!self) return;
    auto allLanded = [self, cb = std::move(cb)]() mutable {
      if (self) self->ShowScaleOutAnim(std::move(cb));
    };
    self->StartCoroutine(self->PlayCoinsFlyAnim(self->coinsRewardValue, targetRef, allLanded));
    SoundManager::PlayCoinBonusSound();
  });
}

engine::Routine AwardAnimPanel::PlayCoinsFlyAnim(int coinsToAdd, Ref<engine::RectTransform> target,
                                                 std::function<void()> CompletionCallback) {
  // Starts from zero for each run because the end of the run is found by comparing this count with
  // coinsToAdd. The launched count is not reset here.
  landed_ = 0;
  Ref<AwardAnimPanel> self(this);
  // Shared by the landing callbacks of all coins, so the function outlives this coroutine, which
  // ends before the last coins have landed.
  auto done = std::make_shared<std::function<void()>>(std::move(CompletionCallback));
  for (int i = 0; i < coinsToAdd; ++i) {
    if (!target || !coinImage) co_return;
    engine::GameObject* coinObject = gameObject()->CreateChild("FlyingCoin");
    auto* coin = coinObject->AddComponent<FlyingCoin>();
    engine::Rect from = coinImage->gameObject()->GetComponent<engine::RectTransform>()->rect();
    engine::Rect to = target->rect();
    ++launched_;
    // Start and end are read anew for each coin, so a target that moves during the stream is
    // followed by the coins launched later.
    coin->Animate(coinImage->sprite, gameObject(), engine::UiWorldPosition(coinImage->gameObject()),
                  {from.w, from.h}, {to.w, to.h}, engine::UiWorldPosition(target->gameObject()),
                  [self, coinsToAdd, done] {
                    if (!self) return;
                    // Each landing pays one coin, so the counter climbs in step with what is seen.
                    // The landing that brings the count to coinsToAdd ends the run, whichever coin
                    // that is.
                    ++self->landed_;
                    if (self->OnAddCoins) self->OnAddCoins(1);
                    if (self->landed_ == coinsToAdd && *done) (*done)();
                  });
    // With 50 coins at 0.05 s apart the last one leaves about 2.45 s after the first.
    co_await engine::WaitForSeconds{coinInterval};
  }
}

void AwardAnimPanel::ShowBadgeAnim(engine::SpritePtr medalSprite, Vector3 targetPos,
                                   Vector3 targetScale, std::function<void()> Callback) {
  // The medal takes the badge's place while the panel is still at zero scale, so the swap is not
  // seen.
  if (medalImage) medalImage->sprite = medalSprite;
  SetShown(medalImage.Get(), true);
  if (auto* badge = BadgeOf(coinsText.Get())) badge->SetActive(false);
  Ref<AwardAnimPanel> self(this);
  ShowScaleInAnim([self, targetPos, targetScale, cb = std::move(Callback)]() mutable {
    if (!self || !self->medalImage) return;
    engine::GameObject* medal = self->medalImage->gameObject();
    // The medal leaves the shrinking part of the panel and stays where it is on screen.
    engine::SetParentKeepingScreen(medal, self->transformToAnimate->parent()
                                              ? self->transformToAnimate->parent()
                                              : self->gameObject());
    Ref<engine::GameObject> medalRef(medal);
    self->ShowScaleOutAnim([medalRef, targetPos, targetScale, cb = std::move(cb)]() mutable {
      if (!medalRef) return;
      SoundManager::PlayReceiveMedalSound();
      // Size and position change over the same time, so the medal reaches its target size just as
      // it arrives. Only the move carries the callback.
      engine::DOScale(medalRef.Get(), targetScale, animTime).SetEase(engine::Ease::Linear);
      engine::DOUiMove(medalRef.Get(), targetPos, animTime)
          .SetEase(engine::Ease::Linear)
          .OnComplete([medalRef, cb = std::move(cb)] {
            // The medal no longer hangs under the part that scales, so it is switched off by
            // itself before the chain goes on.
            if (medalRef) medalRef->SetActive(false);
            if (cb) cb();
          });
    });
  });
}

void AwardAnimPanel::Finish() {
  // Held in a local so that the function stays alive while it runs, even if it leads to OnDestroy,
  // which clears the member.
  auto completion = std::move(completion_);
  if (completion) completion(coinsRewardValue);
  engine::Destroy(gameObject());
}

void AwardAnimPanel::OnDestroy() {
  // Releases whatever the callers' functions have captured.
  OnAddCoins = nullptr;
  completion_ = nullptr;
}

void AwardAnimPanel::DescribeFields(nlohmann::json& out) const {
  out["coinsRewardValue"] = coinsRewardValue;
  out["coinsLaunched"] = launched_;
  out["coinsLanded"] = landed_;
}
