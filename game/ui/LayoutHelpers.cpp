/*
 * Small components for UI objects: a toggle with a press event, a rectangle held in place,
 * adjustments for notched screens, two looping motions and a version label. They work
 * independently of each other. The holding and looping ones record a starting value first and put
 * the element back to it, so their motion does not add up over time.
 */
#include "game/ui/LayoutHelpers.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"

// The base class flips the toggle first, so listeners to the event read the new state.
void QVToggle::OnPointerClick(const engine::PointerEventData& e) {
  engine::Toggle::OnPointerClick(e);
  OnTogglePressed.Invoke();
}

// Falls back to this object's own rectangle. The defaults are overwritten with what the target has
// now, so values set on them beforehand do not count.
void FixRectTransform::Start() {
  if (!target) target = gameObject()->GetComponent<engine::RectTransform>();
  if (!target) return;
  defaultPos = target->anchoredPosition();
  defaultAnchorMin = target->anchorMin;
  defaultAnchorMax = target->anchorMax;
}

void FixRectTransform::LateUpdate() {
  if (!target) return;
  // Anchors go first, since the anchored position is measured from them.
  target->anchorMin = defaultAnchorMin;
  target->anchorMax = defaultAnchorMax;
  target->SetAnchoredPosition(defaultPos);
}

void IphoneXCanvasAdjustment::Start() {
  if (!QV::Utils::IsIphoneX()) return;
  if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = targetMatchWidthOrHeight;
}

// The flags work separately and the changes run in this order, each on the result of the one
// before. The last needs no RectTransform.
void IphoneXTransformAdjustment::Start() {
  if (!QV::Utils::IsIphoneX()) return;
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (changeRectPosition && rect) rect->SetAnchoredPosition(targetAnchoredPosition);
  if (changeOffsetMax && rect) rect->SetOffsetMax(offsetMax);
  if (changeNormalPos) transform().SetLocalPosition(targetPos);
}

void MoveUpDown::OnEnable() {
  engine::DOKill(gameObject());
  // (-1, -1, -1) means not recorded yet: the place is taken at the first enabling and reused
  // later, so a bob cut short cannot shift it.
  if (startingPos == engine::Vector3{-1, -1, -1}) startingPos = transform().localPosition();
  transform().SetLocalPosition(startingPos);
  // From y = 100 with the defaults it goes to 90 and back, 0.6 seconds each way.
  bob_ = engine::DOLocalMoveY(gameObject(), startingPos.y - yPosDecVal, animTime);
  bob_.SetEase(ease).SetDelay(kStartDelay).SetLoops(-1, engine::LoopType::Yoyo);
}

void MoveUpDown::OnDisable() {
  bob_.Kill();
  transform().SetLocalPosition(startingPos);
}

void ScaleInOut::OnEnable() {
  if (startingScale == engine::Vector3{-1, -1, -1}) startingScale = transform().localScale();
  engine::DOKill(gameObject());
  transform().SetLocalScale(startingScale);
  // Returning after the reset leaves a calmed element at its starting scale, not partway through a
  // pulse.
  if (QV::PlayHelpers::CalmMotion()) return;  // no pulsing while motion is calmed
  pulse_ = engine::DOScale(gameObject(), startingScale * targetScale, duration);
  pulse_.SetEase(engine::Ease::Linear).SetDelay(startingDelay).SetLoops(-1, engine::LoopType::Yoyo);
}

void ScaleInOut::OnDisable() {
  pulse_.Kill();
  transform().SetLocalScale(startingScale);
}

void RectTransformExtension::AdjustBounds(engine::RectTransform& rect) {
  rect.transform().SetLocalPosition({0, 0, 0});
  rect.transform().SetLocalScale({1, 1, 1});
  // The offsets come after the position reset, so they decide where the edges end up.
  rect.SetOffsetMax({2, 2});
  rect.SetOffsetMin({-2, -2});
}

void VersionText::OnEnable() {
  if (auto* text = gameObject()->GetComponent<engine::Text>())
    text->text = engine::Application::version();
}
