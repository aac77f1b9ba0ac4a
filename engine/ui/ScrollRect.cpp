/*
 * Turns a normalised position into the placement of a scrolling list, its row fades and its
 * scrollbar handle. Dragging and direct calls both end in SetVerticalNormalizedPosition, which
 * clamps and applies at once. LateUpdate applies again each frame, so added rows or a resized view
 * take effect without another drag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollRect::ScrollRange() const {
  const RectTransform* view = gameObject()->GetComponent<RectTransform>();
  const RectTransform* c = content.Get();
  if (!view || !c) return 0;
  return std::max(0.0f, c->rect().h - view->rect().h);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  position_ = Clamp01(y);
  Apply();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  dragStart_ = e.position;
  dragStartPosition_ = position_;
}

// Measures from the drag's start rather than the last event, so rounding never builds up. With
// range 600, scale 2 and a start at 1, dragging up 300 pixels moves 150 units and gives 0.75.
void ScrollRect::OnDrag(const PointerEventData& e) {
  float range = ScrollRange();
  // Content that fits has range 0, which would divide by zero below.
  if (range <= 0) return;
  Canvas* root = RootCanvasOf(gameObject());
  float scale = root ? root->scaleFactor() : 1;
  // Dragging up moves the content up, towards the end of the list.
  float moved = (e.position.y - dragStart_.y) / std::max(scale, 1e-6f);
  SetVerticalNormalizedPosition(dragStartPosition_ - moved / range);
}

void ScrollRect::LateUpdate() {
  Apply();
}

void ScrollRect::Apply() {
  RectTransform* view = gameObject()->GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  c->anchorMin = {0, 1};
  c->anchorMax = {1, 1};
  c->pivot = {0.5f, 1};
  float range = ScrollRange();
  // The top edges coincide at position 1. With range 600, position 0.75 lifts the content by 150.
  c->SetAnchoredPosition({0, (1 - position_) * range});

  // Rows fade with the share of them that is inside the view.
  Rect viewRect = view->rect();
  float viewTop = viewRect.y + viewRect.h, viewBottom = viewRect.y;
  float offset = (1 - position_) * range;
  float contentTop = viewTop + offset;
  for (auto& child : c->gameObject()->children()) {
    auto* row = child->GetComponent<RectTransform>();
    if (!row || child->IsDestroyed()) continue;
    row->Sync();
    Rect r = row->rect();
    float cy = child->transform().localPosition().y;  // relative to the content's pivot (top)
    // Row edges in the view's own space, so they compare directly with viewTop and viewBottom.
    float top = contentTop + cy + r.y + r.h, bottom = contentTop + cy + r.y;
    float inside = std::max(0.0f, std::min(top, viewTop) - std::max(bottom, viewBottom));
    float share = r.h > 0 ? inside / r.h : 1;
    auto* group = child->GetComponent<CanvasGroup>();
    if (!group) group = child->AddComponent<CanvasGroup>();
    // A row 80% inside is opaque; below that alpha drops at once, so half inside gives 0.3 and no
    // longer takes presses.
    group->alpha = share >= 0.8f ? 1 : share * 0.6f;
    group->blocksRaycasts = share > 0.5f;
  }

  if (auto* track = scrollbarTrack.Get()) {
    track->gameObject()->SetActive(range > 0);
    if (auto* handle = scrollbarHandle.Get()) {
      float h = track->rect().h;
      float size = Clamp01(scrollbarSize) * h;
      handle->anchorMin = handle->anchorMax = {0.5f, 0};
      handle->pivot = {0.5f, 0};
      handle->sizeDelta = {track->rect().w, size};
      // The handle travels only the track's free part: height 300 and size 60 at position 0.75
      // give 180.
      handle->SetAnchoredPosition({0, position_ * (h - size)});
    }
  }
}

void ScrollRect::DescribeFields(nlohmann::json& out) const {
  out["verticalNormalizedPosition"] = position_;
  out["scrollRange"] = ScrollRange();
}

}  // namespace engine
