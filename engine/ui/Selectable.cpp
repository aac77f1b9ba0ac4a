/*
 * Turns pointer events into clicks for buttons and toggles, and keeps the toggles of a group
 * exclusive. A press is recorded as accepted or refused, and a click counts only if it belongs to
 * that press, ends over the same object and the control still allows it. A toggle that turns on
 * tells its group, which switches the others off through the same SetIsOn.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Leaves out the control's own interactable flag, so that OnPointerDown can tell a disabled
// control from a blocked one. A disabled CanvasGroup does not block.
bool Selectable::Reachable() const {
  if (!isActiveAndEnabled()) return false;
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

bool Selectable::IsInteractable() const {
  return interactable && Reachable();
}

UiLook Selectable::Look() const {
  // Only the control's own flag dims it; a blocking CanvasGroup leaves the normal look.
  if (!interactable) return {{0.9f, 0.9f, 0.9f, disabledAlpha}, 1.0f};
  if (pressed_ && IsInteractable()) return {pressedTint, 0};
  return {};
}

bool Selectable::OverMe(Vector2 screen) const {
  // The topmost UI object under the release must be this one or inside it: a popup that opened
  // over the button in the meantime takes the release.
  for (GameObject* o = UiSystem::Raycast(screen); o; o = o->parent())
    if (o == gameObject()) return true;
  return false;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  // A press on a control that is disabled but reachable is remembered as refused, for
  // OnPointerClick to report. A blocked control records neither kind of press.
  refusedDown_ = !interactable && Reachable();
  if (refusedDown_) pointerId_ = e.pointerId;
  if (!IsInteractable()) return;
  pressed_ = true;
  releasedOver_ = false;
  pointerId_ = e.pointerId;
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (!pressed_ || e.pointerId != pointerId_) return;
  pressed_ = false;
  // Keeps the result for a click that arrives after the release, when pressed_ is already false.
  releasedOver_ = OverMe(e.position);
}

void Selectable::OnPointerClick(const PointerEventData& e) {
  if (refusedDown_ && e.pointerId == pointerId_) {
    refusedDown_ = false;
    // Checked again, as the control may have been enabled or covered since the press; then the
    // click is dropped.
    if (!interactable && Reachable() && OverMe(e.position)) onRefused.Invoke();
    return;
  }
  // Routing may deliver the click before or after the release.
  bool pressedHere = (pressed_ && e.pointerId == pointerId_) || releasedOver_;
  bool ok = pressedHere && IsInteractable() && OverMe(e.position);
  // Reset before Clicked runs. If the click came first, the later OnPointerUp finds pressed_ false
  // and leaves releasedOver_ unset.
  pressed_ = false;
  releasedOver_ = false;
  if (ok) Clicked();
}

void Selectable::Click() {
  if (IsInteractable()) Clicked();
}

// Forgets a press in progress, so it cannot complete as a click once the control is enabled again.
void Selectable::OnDisable() {
  pressed_ = false;
  refusedDown_ = false;
  releasedOver_ = false;
}

void Button::DescribeFields(nlohmann::json& out) const {
  out["action"] = action;
  out["interactable"] = interactable;
  out["pressed"] = IsPressed();
}

// isOn_ changes before the group is told. The others turn off and send their events first, then
// this toggle sends its own. Turning off does not call the group, so the exchange ends there.
void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphics();
  if (on)
    if (ToggleGroup* g = group()) g->TurnedOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group()) old->Unregister(this);
  group_ = g;
  if (!g) return;
  g->Register(this);
  // A toggle that joins while on wins over the group's current one, which is switched off with
  // notification.
  if (isOn_) g->TurnedOn(this, true);
}

void Toggle::Clicked() {
  // Only clicks respect allowSwitchOff; SetIsOn and SetAllTogglesOff can still leave the group
  // with nothing on.
  if (isOn_ && group() && !group()->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  UpdateGraphics();
}
// Repeated each frame, so graphics assigned or switched elsewhere come back in line with isOn_.
void Toggle::LateUpdate() {
  UpdateGraphics();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group()) g->Unregister(this);
}

void Toggle::UpdateGraphics() {
  if (Graphic* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
  if (Graphic* g = offGraphic.Get(); g && g->enabled() == isOn_) g->SetEnabled(!isOn_);
}

void Toggle::DescribeFields(nlohmann::json& out) const {
  out["isOn"] = isOn_;
  out["interactable"] = interactable;
  if (!action.empty()) out["action"] = action;
}

// Returns a separate list, so handlers that register or unregister toggles do not disturb a
// caller's loop.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : Toggles()) t->SetIsOn(false, notify);
}

// Drops dead references first and ignores a toggle that is already listed.
void ToggleGroup::Register(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* t, bool notify) {
  for (Toggle* other : Toggles())
    if (other != t && other->isOn()) other->SetIsOn(false, notify);
}

}  // namespace engine
