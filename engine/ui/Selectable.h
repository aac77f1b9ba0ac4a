#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Something a child presses. A click needs the press and the release on it while it is
// interactable. While held it draws smaller and darker; when not interactable it draws greyed at
// half alpha. The look covers everything below it (label, icon).
class Selectable : public SubtreeLook {
 public:
  bool interactable = true;
  // Raised by a tap on it while it is switched off (`interactable` false) and nothing above it
  // blocks touches: a locked thing can still say that it is locked.
  Event<> onRefused;
  float pressedScale = 0.94f;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1};
  float disabledAlpha = 0.5f;

  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // What the UI draws it with.
  UiLook Look() const override;
  float LookScale() const override { return pressed_ && IsInteractable() ? pressedScale : 1.0f; }

  unsigned PointerHandlerMask() const override {
    return kHandlesPointerDown | kHandlesPointerUp | kHandlesClick;
  }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

  // As if clicked (driver, keyboard); nothing when not interactable.
  void Click();
  // Called for Left / Right while it has the keyboard focus: true when it changed its value.
  virtual bool Adjust(int /*step*/) { return false; }

 protected:
  virtual void Clicked() = 0;
  void OnDisable() override;

 private:
  bool OverMe(Vector2 screen) const;
  // Active, and no CanvasGroup above it refuses touches.
  bool Reachable() const;
  bool pressed_ = false;
  bool refusedDown_ = false;  // pressed while switched off
  bool releasedOver_ = false;
  int pointerId_ = -1;
};

class Button : public Selectable {
  ENGINE_COMPONENT(Button)
 public:
  Button() = default;
  explicit Button(std::string actionName) : action(std::move(actionName)) {}

  Event<> onClick;
  // The operation the scene binds to it, e.g. "OnQuitPressed"; the driver reports it.
  std::string action;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Clicked() override { onClick.Invoke(); }
};

class ToggleGroup;

// Flips on click. In a group at most one is on; unless the group allows switching off, clicking the
// one that is on keeps it on.
class Toggle : public Selectable {
  ENGINE_COMPONENT(Toggle)
 public:
  Event<bool> onValueChanged;
  // Enabled while on / while off (either may be empty); kept in step every frame, so they can be
  // assigned at any time.
  Ref<Graphic> graphic;
  Ref<Graphic> offGraphic;
  std::string action;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Clicked() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateGraphics();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void TurnedOn(Toggle* t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
