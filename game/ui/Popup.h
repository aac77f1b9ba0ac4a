#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// A message with up to three buttons that scales in and out. Pressing a button does not close it;
// the callback does that.
class Popup : public engine::Component {
  ENGINE_COMPONENT(Popup)
 public:
  static constexpr float animTime = 0.3f;
  static constexpr float delay = 0.0f;

  engine::Ref<engine::GameObject> transformToAnimate;
  engine::Ref<engine::Text> mainText;
  engine::Ref<engine::Text> leftButtonText;
  engine::Ref<engine::Text> rightButtonText;
  engine::Ref<engine::Text> centerButtonText;
  engine::Ref<engine::Button> leftButton;
  engine::Ref<engine::Button> rightButton;
  engine::Ref<engine::Button> centerButton;
  bool shouldAnimate = true;
  engine::Vector3 originalScale{-1, -1, -1};

  void Init(const std::string& text, const std::string& leftButtonTitle,
            const std::string& rightButtonTitle, const std::string& centerButtonTitle,
            std::function<void()> LeftButtonCallback, std::function<void()> RightButtonCallback,
            std::function<void()> CenterButtonCallback, bool animate);
  void SetButton(engine::Button* btn, engine::Text* text, const std::string& title,
                 std::function<void()> Callback);
  void Show();
  void Hide();
  void Remove() { Hide(); }

 protected:
  // Creation hook: the popup shows itself with the template's own animation setting.
  void Awake() override;

 private:
  std::vector<engine::Subscription> clicks_;
  engine::OwnedTween scale_;
  bool hiding_ = false;
};

// Creates popups and overlays.
struct PopupManager {
  static constexpr const char* kPopupTemplate = "Popup";
  static void ShowPopup(const std::string& text, engine::GameObject* parent,
                        const std::string& leftButtonTitle, const std::string& rightButtonTitle,
                        const std::string& centerButtonTitle,
                        std::function<void()> LeftButtonCallback,
                        std::function<void()> RightButtonCallback,
                        std::function<void()> CenterButtonCallback, bool shouldAnimate);
  static void RemovePopup();
  // An overlay from a template under the parent, sliding in already.
  static class OverlayView* ShowOverlay(const std::string& overlayViewTemplate,
                                        engine::GameObject* parentTransform);
  // The back key on a screen: the button sound, then that overlay (the quit question) under it.
  static void ShowOverlayForBackKey(const std::string& overlayViewTemplate,
                                    engine::GameObject* parentTransform);
  // Any overlay or popup open in the scene (screens ignore the back key then).
  static bool IsAnyOpen();
};
