#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "game/state/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class PuzzleSelectButton;

// Pays an award visibly: pops up "+50", streams the coins one by one into the counter and, in the
// medal form, pops the medal up and flies it onto its slot. It reports every landed coin and
// finally the amount; the caller does the bookkeeping. Then it removes itself.
class AwardAnimPanel : public engine::Component {
  ENGINE_COMPONENT(AwardAnimPanel)
 public:
  static constexpr float animTime = 0.5f;
  static constexpr float delay = 0.5f;
  static constexpr float coinInterval = 0.05f;
  static constexpr engine::Ease showEase = engine::Ease::OutBack;
  static constexpr engine::Ease hideEase = engine::Ease::InBack;

  engine::Ref<engine::GameObject> transformToAnimate;
  engine::Ref<engine::Text> coinsText;  // its parent is the coin badge
  engine::Ref<engine::Image> medalImage;
  engine::Ref<engine::Image> coinImage;
  int coinsRewardValue = 0;
  engine::Vector3 originalScale{-1, -1, -1};
  std::function<void(int)> OnAddCoins;

  // Coins, then the medal of gameMode flown onto the button.
  void Init(int coinsAwardValue, engine::SpritePtr medalSprite,
            PuzzleSelectButton* puzzleSelectButton, engine::Vector3 targetScale,
            engine::RectTransform* target, QV::GameMode gameMode,
            std::function<void(int)> onAddCoins, std::function<void(int)> CompletionCallback);
  // Coins alone.
  void Init(int coinsAwardValue, engine::RectTransform* target, std::function<void(int)> onAddCoins,
            std::function<void(int)> CompletionCallback);

  void ShowScaleInAnim(std::function<void()> Callback);
  void ShowScaleOutAnim(std::function<void()> Callback);
  void ShowCoinAnim(engine::RectTransform* target, std::function<void()> Callback);
  void ShowBadgeAnim(engine::SpritePtr medalSprite, engine::Vector3 targetPos,
                     engine::Vector3 targetScale, std::function<void()> Callback);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  void CommonSetUp(int coinsAwardValue, std::function<void(int)> onAddCoins);
  void Finish();
  engine::Routine PlayCoinsFlyAnim(int coinsToAdd, engine::Ref<engine::RectTransform> target,
                                   std::function<void()> CompletionCallback);
  std::function<void(int)> completion_;
  int landed_ = 0;
  int launched_ = 0;
};
