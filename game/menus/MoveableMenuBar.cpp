/*
 * Slides a menu bar sideways between a folded and an open position and turns its arrow along.
 * ToggleState flips the flag and starts the slide, FitTo works out both positions from the items'
 * sizes, and Update folds an open bar on a press elsewhere.
 */
#include "game/menus/MoveableMenuBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"

namespace {
// A press selects something only when it lands on a button (or on something inside one).
bool PressSelectsSomething() {
  // Climbs from the pressed object through its parents, since the press may land on a picture
  // inside a button. No target at all counts as selecting nothing.
  for (engine::GameObject* o = engine::Input::PressTarget(0, false); o; o = o->parent())
    if (o->GetComponent<engine::Selectable>()) return true;
  return false;
}
}  // namespace

void MoveableMenuBar::ToggleState() {
  SoundManager::PlayButtonPressSound();
  isExpanded = !isExpanded;
  MoveToPosition(isExpanded ? expandedPos : collapsedPos);
}

void MoveableMenuBar::MoveToPosition(float xPos) {
  auto* rect = engine::RectTransform::Of(gameObject());
  // The old slide goes first, or two tweens would both write x. The new one starts from the
  // present x, so a tap midway turns the bar round where it is.
  engine::Tweens::Kill(rect);
  engine::Ref<engine::RectTransform> ref(rect);
  engine::Tweens::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                     [ref](float x) {
                       if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                     },
                     xPos, animTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(rect, [ref] { return static_cast<bool>(ref); });
  // The comparison is exact: only `expandedPos` itself turns the arrow.
  if (engine::GameObject* a = arrow.Get())
    engine::DOLocalRotate(a, {0, 0, xPos == expandedPos ? 180.0f : 0.0f}, animTime);
}

void MoveableMenuBar::FitTo(const std::vector<engine::GameObject*>& items, float edge, float gap) {
  auto* bar = engine::RectTransform::Of(gameObject());
  // Items 100 and 60 wide with a gap of 10 start at 10 and 120, and the bar becomes 190 wide with
  // `tabLeft` 120.
  float x = gap, height = 0, tabLeft = 0;
  for (engine::GameObject* item : items) {
    auto* r = engine::RectTransform::Of(item);
    r->anchorMin = r->anchorMax = {0, 0.5f};
    r->pivot = {0, 0.5f};
    r->SetAnchoredPosition({x, 0});
    tabLeft = x;
    x += r->sizeDelta.x + gap;
    height = std::max(height, r->sizeDelta.y + 2 * gap);
  }
  bar->sizeDelta = {x, height};
  // The pivot share turns the left edge into a position. For that 190 bar with pivot 0.5 and edge
  // 0, open is 95 and folded is -25, which brings the tab's left side to 0.
  expandedPos = edge + x * bar->pivot.x;
  collapsedPos = expandedPos - tabLeft;
  bar->SetAnchoredPosition({isExpanded ? expandedPos : collapsedPos, bar->anchoredPosition().y});
}

void MoveableMenuBar::Update() {
  // A press on a selectable is left to it; otherwise a button that calls ToggleState would have
  // the bar folded here and opened again.
  if (isExpanded && engine::Input::GetMouseButtonDown(0) && !PressSelectsSomething()) ToggleState();
}

void MoveableMenuBar::DescribeFields(nlohmann::json& out) const {
  out["isExpanded"] = isExpanded;
}
