#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

// A value from 0 to 1 set by pressing or dragging along it, or by Left / Right while it has the
// keyboard focus. The fill grows from the left; the handle sits at the value.
class Slider : public Selectable {
  ENGINE_COMPONENT(Slider)
 public:
  static constexpr float kKeyStep = 0.1f;

  Event<float> onValueChanged;
  Ref<Image> fill;            // filled image, fillAmount follows the value
  Ref<RectTransform> handle;  // moved along the slider's width
  std::string action;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  bool Adjust(int step) override;

  unsigned PointerHandlerMask() const override {
    return Selectable::PointerHandlerMask() | kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag;
  }
  // A press sets the value where it lands; a drag along it follows the finger.
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  // Taken so that a drag along the slider is not a scroll of what is under it.
  void OnBeginDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData&) override {}
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // A click has already set the value at its press.
  void Clicked() override {}
  // Called when it comes alive or back: the fill and handle show the value.
  void OnEnable() override { UpdateGraphics(); }

 private:
  void SetFromScreen(Vector2 screen);
  void UpdateGraphics();
  float value_ = 1;
};

}  // namespace engine
