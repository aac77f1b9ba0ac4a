/*
 * Carries a modal panel from its show to its removal: waking starts the slide or fade in, the back
 * key or a close press starts the way out, and the end of that removes the panel. Both directions
 * share one owned tween, so each start kills the one before it. The resting height is captured
 * once and serves as the fixed point of every slide. Apart from this, the late update moves
 * registered parts between their wide and upright places and then scales the sliding part to fit
 * the canvas.
 */
#include "game/ui/OverlayView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFade.h"
#include "game/audio/SoundManager.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"

void OverlayView::Awake() {
  Show();
}

void OverlayView::Update() {
  if (engine::Input::GetKeyDown(engine::Key::kBack)) OnBackPressed();
}

void OverlayView::LateUpdate() {
  if (!transformToAnimate) return;
  auto* box = transformToAnimate->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = engine::RootCanvasOf(transformToAnimate.Get());
  if (!box || !canvas) return;
  // Room for what stands out of the box at the sides (its close button).
  constexpr float kSideMargin = 24, kEndMargin = 12;
  engine::Vector2 room = canvas->SizeInCanvasUnits();
  // The shape comes first because it can resize the box that is measured next.
  FollowShape(ScreenIsUpright());
  engine::Rect r = box->rect();
  float k = 1;
  // The tighter side decides and the panel never grows: a box of 800 by 520 in a room of 540 by
  // 960 gets min(1, 492/800, 936/520) = 0.615.
  if (r.w > 0) k = std::min(k, (room.x - 2 * kSideMargin) / r.w);
  if (r.h > 0) k = std::min(k, (room.y - 2 * kEndMargin) / r.h);
  // Keeps the scale positive when the room is smaller than the margins.
  k = std::max(k, 0.1f);
  if (transformToAnimate->transform().localScale().x != k)
    transformToAnimate->transform().SetLocalScale({k, k, 1});
}

void OverlayView::PlaceUpright(engine::GameObject* part, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
  auto* rect = engine::RectTransform::Of(part);
  // Slot 0 is the wide place, read from the part as it stands now, so register a part while it is
  // still laid out for the wide screen. The wide anchor is taken from the pivot.
  placements_.push_back({rect,
                         false,
                         {rect->pivot, anchor},
                         {rect->anchoredPosition(), position},
                         {rect->sizeDelta, size}});
  // -1 equals neither shape, so the next late update applies the placements even if the screen has
  // not turned.
  upright_ = -1;
}

void OverlayView::SizeUpright(engine::GameObject* part, engine::Vector2 size) {
  auto* rect = engine::RectTransform::Of(part);
  placements_.push_back({rect, true, {}, {}, {rect->sizeDelta, size}});
  upright_ = -1;
}

bool OverlayView::ScreenIsUpright() const {
  engine::Canvas* canvas =
      engine::RootCanvasOf(transformToAnimate ? transformToAnimate.Get() : gameObject());
  if (!canvas) return false;
  engine::Vector2 room = canvas->SizeInCanvasUnits();
  // A square screen counts as wide.
  return room.y > room.x;
}

void OverlayView::FollowShape(bool upright) {
  // Places are written only when the shape changes, so between turns other code may move the
  // parts.
  if (upright_ == static_cast<int>(upright)) return;
  upright_ = upright;
  for (Placement& p : placements_) {
    engine::RectTransform* rect = p.rect.Get();
    if (!rect) continue;
    if (p.sizeOnly)
      rect->sizeDelta = p.size[upright];
    else
      rect->Place(p.anchor[upright], p.position[upright], p.size[upright]);
  }
}

float OverlayView::DesignHeight() const {
  // The canvas scaler on the topmost object above the sliding part gives the design height.
  const engine::GameObject* from = transformToAnimate ? transformToAnimate.Get() : gameObject();
  // The loop below has no break, so a scaler further up replaces a nearer one; 540 stays when
  // there is none.
  float height = 540;
  for (const engine::GameObject* o = from; o; o = o->parent())
    if (auto* scaler = o->GetComponent<engine::CanvasScaler>())
      height = scaler->referenceResolution.y;
  return height;
}

void OverlayView::Show() {
  if (!transformToAnimate) return;
  engine::Transform& t = transformToAnimate->transform();
  // -1 means not captured yet. This must happen before the panel is moved, or an off-screen height
  // would become the resting one.
  if (originalYPos == -1) originalYPos = t.localPosition().y;
  OnShowStart();
  if (QV::PlayHelpers::CalmMotion()) {
    // Calm: the panel fades in where it rests instead of sliding.
    engine::Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, originalYPos, p.z});
    engine::CanvasGroup* group = FadeGroup();
    group->alpha = 0;
    slide_.Kill();
    slide_ = engine::FadeTo(group, 1, animTime);
    slide_.SetDelay(delay).OnComplete(engine::IfAlive(this, &OverlayView::OnShowComplete));
    return;
  }
  // Faded out last time (calm then): whole again before it slides.
  if (auto* group = transformToAnimate->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  float h = DesignHeight();
  engine::Vector3 p = t.localPosition();
  // With a design height of 540 the panel starts at -540 or 540 and ends at its resting height.
  t.SetLocalPosition({p.x, showAnimType == AnimType::kBottomToTop ? -h : h, p.z});
  slide_.Kill();
  slide_ = engine::DOLocalMoveY(transformToAnimate.Get(), originalYPos, animTime);
  slide_.SetEase(showEase).SetDelay(delay).OnComplete(
      engine::IfAlive(this, &OverlayView::OnShowComplete));
}

void OverlayView::Hide() {
  // A close while already sliding out is ignored, so the panel is removed once.
  if (isHiding_) return;
  isHiding_ = true;
  // FadeGroup and the slide both need a part to act on, so without one the whole object moves.
  if (!transformToAnimate) transformToAnimate = gameObject();
  engine::Transform& t = transformToAnimate->transform();
  if (originalYPos == -1) originalYPos = t.localPosition().y;
  engine::Ref<OverlayView> self(this);
  // The hook may itself destroy the panel, so the reference is tested again before the removal.
  auto done = [self] {
    if (!self) return;
    self->OnHideComplete();
    if (self) self->RemoveSelf();
  };
  if (QV::PlayHelpers::CalmMotion()) {
    slide_.Kill();
    slide_ = engine::FadeTo(FadeGroup(), 0, animTime);
    slide_.SetDelay(delay).OnComplete(done);
    return;
  }
  float h = DesignHeight();
  // For a height of 540 the target is -540, or -648 in the taller case.
  float target = QV::Utils::IsIphoneX() ? -1.2f * h : -h;
  engine::Vector3 p = t.localPosition();
  // A close during the slide-in first puts the panel at rest, so the slide-out starts from the
  // same height.
  t.SetLocalPosition({p.x, originalYPos, p.z});
  slide_.Kill();
  slide_ = engine::DOLocalMoveY(transformToAnimate.Get(), target, animTime);
  slide_.SetEase(hideEase).SetDelay(delay).OnComplete(done);
}

// Needs transformToAnimate to be set. The group is added on first use and found again later.
engine::CanvasGroup* OverlayView::FadeGroup() {
  engine::GameObject* o = transformToAnimate.Get();
  auto* group = o->GetComponent<engine::CanvasGroup>();
  return group ? group : o->AddComponent<engine::CanvasGroup>();
}

void OverlayView::RemoveSelf() {
  if (hideBehaviour == HideBehaviour::kHide)
    gameObject()->SetActive(false);
  else
    engine::Destroy(gameObject());
}

void OverlayView::OnClosePressed() {
  // Tested before the sound and the hook, so a second press during the slide-out does neither
  // again.
  if (isHiding_) return;
  loadingHeldForQuit() = false;
  SoundManager::PlayButtonPressSound();
  // Hide does not call this hook itself; code that calls Hide directly skips it.
  OnHideStart();
  Hide();
}

void OverlayView::DescribeFields(nlohmann::json& out) const {
  out["originalYPos"] = originalYPos;
  out["isHiding"] = isHiding_;
  out["showAnimType"] = static_cast<int>(showAnimType);
  out["hideBehaviour"] = static_cast<int>(hideBehaviour);
}
