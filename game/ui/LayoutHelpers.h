#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace engine {
class RectTransform;
class CanvasScaler;
}  // namespace engine

// A toggle that also reports every press, after it has flipped.
class QVToggle : public engine::Toggle {
 public:
  std::string_view TypeName() const override { return "QVToggle"; }
  engine::Event<> OnTogglePressed;
  void OnPointerClick(const engine::PointerEventData& e) override;
};

// Pins a rectangle: whatever moves it during a frame, it is put back after the frame's updates.
class FixRectTransform : public engine::Component {
  ENGINE_COMPONENT(FixRectTransform)
 public:
  engine::Ref<engine::RectTransform> target;
  engine::Vector2 defaultPos, defaultAnchorMin, defaultAnchorMax;

 protected:
  void Start() override;
  void LateUpdate() override;
};

// Notched-screen layout changes, applied once at start on such screens only.
class IphoneXCanvasAdjustment : public engine::Component {
  ENGINE_COMPONENT(IphoneXCanvasAdjustment)
 public:
  float targetMatchWidthOrHeight = 0.5f;

 protected:
  void Start() override;
};

class IphoneXTransformAdjustment : public engine::Component {
  ENGINE_COMPONENT(IphoneXTransformAdjustment)
 public:
  bool changeRectPosition = false, changeOffsetMax = false, changeNormalPos = false;
  engine::Vector2 targetAnchoredPosition, offsetMax;
  engine::Vector3 targetPos;

 protected:
  void Start() override;
};

// Bobs an element up and down for ever.
class MoveUpDown : public engine::Component {
  ENGINE_COMPONENT(MoveUpDown)
 public:
  static constexpr float kStartDelay = 0.5f;
  float yPosDecVal = 10;
  float animTime = 0.6f;
  engine::Ease ease = engine::Ease::InOutSine;
  engine::Vector3 startingPos{-1, -1, -1};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::OwnedTween bob_;
};

// Pulses an element's scale for ever.
class ScaleInOut : public engine::Component {
  ENGINE_COMPONENT(ScaleInOut)
 public:
  float duration = 0.5f;
  float startingDelay = 0.25f;
  float targetScale = 1.1f;
  engine::Vector3 startingScale{-1, -1, -1};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::OwnedTween pulse_;
};

struct RectTransformExtension {
  // Fills the parent and overhangs it by 2 units on every side.
  static void AdjustBounds(engine::RectTransform& rect);
};

// Shows the application's version.
class VersionText : public engine::Component {
  ENGINE_COMPONENT(VersionText)
 protected:
  void OnEnable() override;
};
