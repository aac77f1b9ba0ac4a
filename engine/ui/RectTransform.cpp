/*
 * Computes UI rectangles and their mapping to the screen from anchors, pivot and sizeDelta. Sizes
 * are worked out on demand by recursing up the parents, while the position lives in the Transform
 * and is corrected lazily: Sync compares the current anchor reference point with the last one seen
 * and shifts the local position by the difference. Position reads and writes, and LocalUiMatrix,
 * therefore call Sync first. Screen queries multiply the local matrices from the root canvas down.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Canvas units have their origin at the screen's centre. With factor 2 on a 1920x1080 screen, (10,
// 0) maps to (980, 540).
UiMatrix RootCanvasMapping(const Canvas& canvas) {
  float f = canvas.scaleFactor();
  return {f, 0, 0, f, Camera::screenWidth() * 0.5f, Camera::screenHeight() * 0.5f};
}

UiMatrix LocalUiMatrix(const GameObject& o) {
  // A parent's resize may not have reached the local position yet, so it is brought up to date
  // before being read.
  if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
  const Transform& t = o.transform();
  Vector3 s = t.localScale();
  return UiMatrix::TRS(t.localPosition().xy(), t.localRotationZ(), {s.x, s.y});
}

// Collects the objects up to the nearest root canvas, then multiplies from the top down. The root
// canvas contributes its mapping instead of its own transform. Null gives the identity.
UiMatrix ScreenMappingOf(const GameObject* object) {
  if (!object) return {};
  std::vector<const GameObject*> chain;
  for (const GameObject* p = object; p; p = p->parent()) {
    chain.push_back(p);
    if (auto* c = p->GetComponent<Canvas>(); c && c->IsRoot()) break;
  }
  UiMatrix m;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto* canvas = (*it)->GetComponent<Canvas>();
    m = canvas && canvas->IsRoot() ? RootCanvasMapping(*canvas) : m * LocalUiMatrix(**it);
  }
  return m;
}

// Order matters: a move by 10 times Scale(2) takes x = 1 to 12, the reverse product takes it to
// 22.
UiMatrix UiMatrix::operator*(const UiMatrix& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Inverts the linear part, then sends the translation back through it: scale 2 with tx 10 becomes
// scale 0.5 with tx -5, taking 12 back to 1.
UiMatrix UiMatrix::Inverse() const {
  float det = Determinant();
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float inv = 1.0f / det;
  UiMatrix r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales, then rotates, then translates. With 90 degrees and scale (2, 1), the point (1, 0) lands
// at t + (0, 2). Zero degrees skips the trigonometry and stays exact.
UiMatrix UiMatrix::TRS(Vector2 t, float degrees, Vector2 s) {
  float cs = 1, sn = 0;
  if (degrees != 0) {
    float r = degrees * kDeg2Rad;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

bool RectTransform::IsCanvasRoot() const {
  auto* c = gameObject()->GetComponent<Canvas>();
  return c && c->IsRoot();
}

Rect RectTransform::ParentRect() const {
  GameObject* p = gameObject()->parent();
  if (!p) return {};
  if (auto* prt = p->GetComponent<RectTransform>()) return prt->rect();
  if (auto* c = p->GetComponent<Canvas>(); c && c->IsRoot()) {
    Vector2 s = c->SizeInCanvasUnits();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  return {};
}

// The size is the anchors' span of the parent plus sizeDelta: in a parent 400 wide, anchors 0 to 1
// with sizeDelta -20 give 380, and a pivot of 0.5 puts the left edge at -190.
Rect RectTransform::rect() const {
  if (IsCanvasRoot()) {
    Vector2 s = gameObject()->GetComponent<Canvas>()->SizeInCanvasUnits();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  Rect pr = ParentRect();
  float w = pr.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

// In a centred parent 400 wide, anchors 0.25 to 0.75 with pivot 0 give x = -200 + 400 * 0.25 =
// -100.
Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
  return {parent.x + parent.w * Lerp(anchorMin.x, anchorMax.x, pivot.x),
          parent.y + parent.h * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

// The first call only records the reference and takes the local position as it stands. Later, if a
// centred parent grows from 400 to 600, a right-anchored child's reference goes from 200 to 300
// and its local x from 180 to 280, keeping anchoredPosition at -20.
void RectTransform::Sync() const {
  if (IsCanvasRoot()) return;
  Vector2 ref = ReferencePoint(ParentRect());
  if (synced_ && !(ref == lastReference_)) {
    Vector3 p = transform().localPosition();
    p.x += ref.x - lastReference_.x;
    p.y += ref.y - lastReference_.y;
    transform().SetLocalPosition(p);
  }
  lastReference_ = ref;
  synced_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return transform().localPosition().xy() - lastReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Sync();
  Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({lastReference_.x + p.x, lastReference_.y + p.y, lp.z});
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before sizeDelta changes, since offsetMax depends on it; this is what keeps the opposite
  // edge in place.
  Vector2 max = offsetMax();
  sizeDelta = max - v;
  SetAnchoredPosition(v + Mul(sizeDelta, pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta = v - min;
  SetAnchoredPosition(min + Mul(sizeDelta, pivot));
}

// Solves rect() for sizeDelta: a width of 300 in a parent 400 wide with anchors 0 to 1 needs -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  if (axis == Axis::kHorizontal)
    sizeDelta.x = size - pr.w * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.h * (anchorMax.y - anchorMin.y);
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

// Each setter keeps the other's edge, so the old size drops out. Insets 10 and 20 in a parent 400
// wide end with sizeDelta.x -30, a width of 370.
void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(insetMin);
  SetOffsetMax({-insetMax.x, -insetMax.y});
}

UiMatrix RectTransform::LocalToScreen() const {
  return ScreenMappingOf(gameObject());
}

Rect RectTransform::ScreenRect() const {
  UiMatrix m = LocalToScreen();
  Rect r = rect();
  // All four corners are mapped, because a rotation can make any of them the extreme one.
  Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                        m.Apply({r.x + r.w, r.y + r.h})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  UiMatrix m = LocalToScreen();
  // The zero inverse would map every screen point to the pivot, which usually lies inside the
  // rect, so a collapsed object has to be refused here.
  if (m.Determinant() == 0) return false;
  return rect().Contains(m.Inverse().Apply(screen));
}

// The object must not be null.
RectTransform* RectTransform::Of(GameObject* object) {
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

void RectTransform::DescribeFields(nlohmann::json& out) const {
  Vector2 ap = anchoredPosition();
  Rect sr = ScreenRect();
  out["anchorMin"] = {anchorMin.x, anchorMin.y};
  out["anchorMax"] = {anchorMax.x, anchorMax.y};
  out["pivot"] = {pivot.x, pivot.y};
  out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
  out["anchoredPosition"] = {ap.x, ap.y};
  out["screenRect"] = {sr.x, sr.y, sr.w, sr.h};
}

}  // namespace engine
