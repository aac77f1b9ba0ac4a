#include "game/menus/MoveableMenuBar.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"

namespace {
// A press selects something only when it lands on a button (or on something inside one).
bool PressSelectsSomething() {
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
  engine::Tweens::Kill(rect);
  engine::Ref<engine::RectTransform> ref(rect);
  engine::Tweens::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                     [ref](float x) {
                       if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                     },
                     xPos, animTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(rect, [ref] { return static_cast<bool>(ref); });
}

void MoveableMenuBar::Update() {
  if (isExpanded && engine::Input::GetMouseButtonDown(0) && !PressSelectsSomething()) ToggleState();
}

void MoveableMenuBar::DescribeFields(nlohmann::json& out) const {
  out["isExpanded"] = isExpanded;
}
