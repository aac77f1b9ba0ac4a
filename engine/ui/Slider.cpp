/*
 * Holds a value from 0 to 1 and shows it through a fill image and a handle. Presses, drags and key
 * steps all end in SetValue, which limits the value, redraws and only then notifies, so listeners
 * find the graphics already up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v, bool notify) {
  // clamp would let NaN through, so a non-finite input keeps the current value.
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : value_;
  bool changed = v != value_;
  value_ = v;
  UpdateGraphics();
  if (changed && notify) onValueChanged.Invoke(value_);
}

bool Slider::Adjust(int step) {
  if (!IsInteractable() || step == 0) return false;
  // Whole steps, so ten presses always go from one end to the other.
  float steps = std::round(value_ / kKeyStep) + static_cast<float>(step);
  // From 0.52 a step of 1 rounds to 5, then gives 0.6.
  SetValue(steps * kKeyStep);
  return true;
}

void Slider::SetFromScreen(Vector2 screen) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->ScreenRect();
  if (r.w <= 0) return;
  SetValue((screen.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::UpdateGraphics() {
  if (Image* f = fill.Get()) f->fillAmount = value_;
  RectTransform* h = handle.Get();
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!h || !rt) return;
  float w = rt->rect().w;
  Vector2 p = h->anchoredPosition();
  // On a 200 wide slider 0.75 gives x = 50.
  h->SetAnchoredPosition({(value_ - 0.5f) * w, p.y});
}

void Slider::DescribeFields(nlohmann::json& out) const {
  out["value"] = value_;
}

}  // namespace engine
