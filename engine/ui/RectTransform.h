#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This map applied after o.
  UiMatrix operator*(const UiMatrix& o) const;
  float Determinant() const { return a * d - b * c; }
  UiMatrix Inverse() const;  // identity-safe: a degenerate map inverts to all zeros
  static UiMatrix TRS(Vector2 t, float degrees, Vector2 s);
  static UiMatrix Scale(float s) { return {s, 0, 0, s, 0, 0}; }
};

// Local space of an object to logical screen pixels: its root canvas's mapping at the top (outside
// any canvas, canvas units are screen pixels), then each object's own placement on the way down.
UiMatrix ScreenMappingOf(const GameObject* object);
// The two steps of it: a root canvas's canvas units to the screen, and an object in its parent.
UiMatrix RootCanvasMapping(const Canvas& canvas);
UiMatrix LocalUiMatrix(const GameObject& object);

// Where a UI object sits inside its parent's rectangle. Units are canvas units (screen pixels at
// the reference resolution).
//
// The object's Transform localPosition stays the truth of where its pivot is relative to the
// parent's pivot, so tweening local y slides a panel. anchoredPosition is derived from it: the
// pivot relative to the anchor reference point (the point of the anchor rectangle at the pivot's
// fraction). When the parent's rect, the anchors or the pivot change, the local position is moved
// so that anchoredPosition is kept (a stretched or corner-anchored child follows its parent). Set
// anchors and pivot before positions when building.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  enum class Axis { kHorizontal, kVertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Local rectangle relative to the pivot.
  Rect rect() const;
  // Axis-aligned bounds in logical screen pixels.
  Rect ScreenRect() const;
  // Exact test (rotation included) in logical screen pixels.
  bool ContainsScreenPoint(Vector2 screen) const;
  // Sets the size along one axis keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Builder shortcuts.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors and pivot at one point, then position and size.
  void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);
  // Fills the parent minus the insets (left/bottom in offsetMin, right/top as positive numbers).
  void Stretch(Vector2 insetMin = {0, 0}, Vector2 insetMax = {0, 0});

  // The parent's rect (a root canvas is the whole screen in canvas units); empty without one.
  Rect ParentRect() const;
  // This object carries the root canvas: its rect is the screen and its position is ignored.
  bool IsCanvasRoot() const;
  // Local to logical screen pixels.
  UiMatrix LocalToScreen() const;
  // Applies a pending change of the parent rect, anchors or pivot to the local position.
  void Sync() const;

  // The object's RectTransform, added when missing.
  static RectTransform* Of(GameObject* object);

  void DescribeFields(nlohmann::json& out) const override;

 private:
  Vector2 ReferencePoint(const Rect& parent) const;
  mutable Vector2 lastReference_{};
  mutable bool synced_ = false;
};

}  // namespace engine
