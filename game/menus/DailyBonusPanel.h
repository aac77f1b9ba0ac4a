#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/state/Round.h"
#include "game/ui/OverlayView.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The gift: opening it plays a short animation, shows the picture it holds (the next daily-bonus
// puzzle) and takes the child to the operation menu with that puzzle chosen.
class DailyBonusPanel : public OverlayView {
  ENGINE_COMPONENT(DailyBonusPanel)
 public:
  engine::Ref<engine::GameObject> animObject;
  // Long enough for the prize to be seen for a good second before the menu comes.
  float animDuration = 2.8f;
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Image> giftBoxImage;
  engine::Ref<engine::Image> prizeImage;  // the won picture, shown halfway through the opening
  engine::SpritePtr openGiftBoxSprite;
  std::function<void()> CompletionCallback;

  int LastPuzzlePage() const { return lastPuzzlePage_; }
  void Init(std::function<void()> completionCallback);
  void OnOpenPressed();
  void ChangeGiftboxSprite();
  void ShowPrize();
  void SwitchScene();

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override { CompletionCallback = nullptr; }

 private:
  int lastPuzzlePage_ = 0;
  bool opened_ = false;
  QV::Round round_;  // the gift's picture, handed to the operation menu
};
