#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {
// Closer than this (canvas units) the row is on its page.
constexpr float kArrived = 0.5f;
// Dragging past the first or last page moves the row at this fraction of the finger.
constexpr float kEdgeResistance = 0.35f;
}  // namespace

int PagedScrollView::PageCount() const {
  GameObject* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (auto& child : c->children())
    if (!child->IsDestroyed() && child->activeSelf()) ++n;
  return n;
}

// Without pages the upper bound is held at 0, since std::clamp needs low <= high; the result is
// then 0.
int PagedScrollView::Clamp(int page) const {
  return std::clamp(page, 0, std::max(0, PageCount() - 1));
}

float PagedScrollView::PageWidth() const {
  return RectTransform::Of(gameObject())->rect().w;
}

float PagedScrollView::PixelsPerUnit() const {
  float s = UiWorldScale(gameObject());
  return s > 0 ? s : 1;
}

void PagedScrollView::GoToScreen(int page) {
  target_ = Clamp(page);
  moving_ = true;
  UpdateArrows();
}

void PagedScrollView::JumpToScreen(int page) {
  target_ = Clamp(page);
  position_ = static_cast<float>(target_) * PageWidth();
  // Set although the row is already there: LateUpdate then finds no distance left and reports the
  // page.
  moving_ = true;
  Layout();
}

void PagedScrollView::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  moving_ = false;
  velocity_ = 0;
  dragStartPage_ = target_;
}

void PagedScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  float dx = -e.delta.x / PixelsPerUnit();
  float last = static_cast<float>(std::max(0, PageCount() - 1)) * PageWidth();
  if ((position_ < 0 && dx < 0) || (position_ > last && dx > 0)) dx *= kEdgeResistance;
  position_ += dx;
  float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  // A short running average, so one jittery frame does not decide the fling.
  velocity_ = velocity_ * 0.4f + (dx / dt) * 0.6f;
  Layout();
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  float w = PageWidth();
  int nearest = w > 0 ? static_cast<int>(std::lround(position_ / w)) : 0;
  int page = nearest;
  // A fling adds a page only when the drag hasn't already crossed to another. At width 800,
  // starting on page 1 and released at 900, lround(1.125) is 1; a velocity of 500 against the
  // default 400 then gives page 2.
  if (std::fabs(velocity_) > flingSpeed && nearest == dragStartPage_)
    page = dragStartPage_ + (velocity_ > 0 ? 1 : -1);
  GoToScreen(page);
}

void PagedScrollView::Start() {
  Ref<PagedScrollView> self(this);
  if (Button* b = previousButton.Get())
    previousClick_ = b->onClick.Subscribe([self] {
      if (self) self->PreviousScreen();
    });
  if (Button* b = nextButton.Get())
    nextClick_ = b->onClick.Subscribe([self] {
      if (self) self->NextScreen();
    });
  UpdateArrows();
}

void PagedScrollView::LateUpdate() {
  // Pages removed under the view: stay within the row.
  if (int clamped = Clamp(target_); clamped != target_) GoToScreen(clamped);
  if (moving_) {
    float goal = static_cast<float>(target_) * PageWidth();
    float k = 1 - std::exp(-snapSharpness * Time::unscaledDeltaTime());
    position_ += (goal - position_) * k;
    if (std::fabs(goal - position_) < kArrived) {
      position_ = goal;
      moving_ = false;
      Layout();
      UpdateArrows();
      onPageChanged.Invoke(target_);
      return;
    }
  }
  Layout();
}

void PagedScrollView::Layout() {
  GameObject* c = content.Get();
  if (!c) return;
  Rect view = RectTransform::Of(gameObject())->rect();
  // At rest a page shows alone: the far ones (beyond its neighbours, which a drag reveals first)
  // sleep. Moving, every page is awake, as a glide may cross many.
  bool resting = !moving_ && !dragging_;
  int i = 0;
  for (auto& child : c->children()) {
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    child->SetDormant(resting && std::abs(i - target_) > 1);
    auto* rt = RectTransform::Of(child.get());
    Vector2 at{static_cast<float>(i) * view.w, 0};
    if (!(rt->anchoredPosition() == at) || !(rt->sizeDelta == Vector2{view.w, view.h}))
      rt->Place({0.5f, 0.5f}, at, {view.w, view.h});
    ++i;
  }
  RectTransform::Of(c)->Place({0.5f, 0.5f}, {-position_, 0}, {view.w, view.h});
}

void PagedScrollView::UpdateArrows() {
  int last = PageCount() - 1;
  if (Button* b = previousButton.Get()) b->interactable = target_ > 0;
  if (Button* b = nextButton.Get()) b->interactable = target_ < last;
}

void PagedScrollView::DescribeFields(nlohmann::json& out) const {
  out["page"] = target_;
  out["pageCount"] = PageCount();
  out["settled"] = IsSettled();
  out["dragging"] = dragging_;
}

}  // namespace engine
