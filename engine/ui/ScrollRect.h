#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

// A vertical list that scrolls by dragging. The content hangs from the top of this object's rect;
// verticalNormalizedPosition is 1 at the top and 0 at the bottom. Rows that leave the view fade out
// (there is no clipping), and a scrollbar handle shows where the view is.
class ScrollRect : public Component {
  ENGINE_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> scrollbarTrack;   // optional
  Ref<RectTransform> scrollbarHandle;  // a child of the track
  float scrollbarSize = 0.2f;          // the handle's share of the track

  float verticalNormalizedPosition() const { return position_; }
  void SetVerticalNormalizedPosition(float y);
  // How far the content reaches past the view, in canvas units (0 when it all fits).
  float ScrollRange() const;

  unsigned PointerHandlerMask() const override {
    return kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag;
  }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData&) override {}
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void LateUpdate() override;

 private:
  void Apply();
  float position_ = 1;
  float dragStartPosition_ = 1;
  Vector2 dragStart_;
};

}  // namespace engine
