#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

enum class AnimType : int32_t { kTopToBottom = 0, kBottomToTop = 1 };
enum class HideBehaviour : int32_t { kDestroy = 0, kHide = 1 };

// Base of every modal panel: slides in when created, slides out (always downwards) when closed,
// then destroys or hides itself. Every open overlay answers the back key on its own.
class OverlayView : public engine::Component {
 public:
  // Set while the loading scene holds its bar for the quit question; closing any overlay lets the
  // bar go on.
  static bool& loadingHeldForQuit() { return engine::World::Current().Get<Held>().forQuit; }

  static constexpr float animTime = 0.3f;
  static constexpr float delay = 0.0f;
  static constexpr engine::Ease showEase = engine::Ease::InFlash;
  static constexpr engine::Ease hideEase = engine::Ease::OutFlash;

  engine::Ref<engine::GameObject> transformToAnimate;
  HideBehaviour hideBehaviour = HideBehaviour::kDestroy;
  AnimType showAnimType = AnimType::kTopToBottom;
  float originalYPos = -1;

  void Show();
  void Hide();
  void RemoveSelf();
  void OnClosePressed();
  bool IsHiding() const { return isHiding_; }
  void DescribeFields(nlohmann::json& out) const override;

  // On an upright screen a part of the panel takes this place instead of where it was built, so
  // the panel needs no shrinking and its buttons keep their size. A wide screen puts it back.
  void PlaceUpright(engine::GameObject* part, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size);
  // Only the size changes: for the sliding box, whose position belongs to the slide.
  void SizeUpright(engine::GameObject* part, engine::Vector2 size);
  // The panel's screen is taller than wide (in the canvas's own units).
  bool ScreenIsUpright() const;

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
  struct Held {
    bool forQuit = false;
  };
  // The fade of a calm show or hide acts on the sliding part's group.
  engine::CanvasGroup* FadeGroup();
  float DesignHeight() const;
  void FollowShape(bool upright);
  struct Placement {
    engine::Ref<engine::RectTransform> rect;
    bool sizeOnly = false;
    engine::Vector2 anchor[2], position[2], size[2];  // wide, upright
  };
  std::vector<Placement> placements_;
  int upright_ = -1;
  engine::OwnedTween slide_;
  bool isHiding_ = false;
};
