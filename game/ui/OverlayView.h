#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

enum class AnimType : int32_t { kTopToBottom = 0, kBottomToTop = 1 };
enum class HideBehaviour : int32_t { kDestroy = 0, kHide = 1 };

// Base of every modal panel: slides in when created, slides out (always downwards) when closed,
// then destroys or hides itself. Every open overlay answers the back key on its own.
class OverlayView : public engine::Component {
 public:
  // Set while the loading scene holds its bar for the quit question; closing any overlay lets the
  // bar go on.
  static inline bool loadingHeldForQuit = false;

  static constexpr float animTime = 0.3f;
  static constexpr float delay = 0.0f;
  static constexpr engine::Ease showEase = engine::Ease::InFlash;
  static constexpr engine::Ease hideEase = engine::Ease::OutFlash;

  engine::GameObject* transformToAnimate = nullptr;
  HideBehaviour hideBehaviour = HideBehaviour::kDestroy;
  AnimType showAnimType = AnimType::kTopToBottom;
  float originalYPos = -1;

  void Show();
  void Hide();
  void RemoveSelf();
  void OnClosePressed();
  bool IsHiding() const { return isHiding_; }
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // When the slide-in starts.
  virtual void OnShowStart() {}
  // When the slide-in has ended.
  virtual void OnShowComplete() {}
  // When a close starts (before the slide-out).
  virtual void OnHideStart() {}
  // When the slide-out has ended, before the panel removes itself.
  virtual void OnHideComplete() {}
  // The back key went down while the panel is open.
  virtual void OnBackPressed() { OnClosePressed(); }

  // Creation hook: the panel shows itself.
  void Awake() override;
  // Per-frame hook: polls the back key.
  void Update() override;
  // After the frame's updates: a panel made for the wide screen shrinks to fit whole on a
  // narrower or upright one.
  void LateUpdate() override;

 private:
  // The fade of a calm show or hide acts on the sliding part's group.
  engine::CanvasGroup* FadeGroup();
  float DesignHeight() const;
  engine::OwnedTween slide_;
  bool isHiding_ = false;
};
