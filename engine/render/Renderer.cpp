/*
 * Flattens the live scene into lists of screen-space items for each camera, and reduces such lists
 * to 64-bit hashes. Collect gathers enabled sprites and texts once, sorts them, then passes those
 * a camera's culling mask admits to MakeSpriteItem or MakeTextItem, which project them and reject
 * what cannot show. The UI collector runs last. RenderFrame::Hash and LookOf share HashItem, so a
 * new DrawItem field that affects pixels must be hashed there, or changes to it go unnoticed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// A borrowed component pointer, held only while Collect runs. isText picks the static_cast applied
// to it, so it must match the real type.
struct Drawable {
  const Component* component;
  bool isText;
  int sortingOrder;
  int layer;
};

bool OnScreen(const DrawItem& item) {
  // Rotation can swing any corner out to the pivot distance; test against that circle's box.
  float ax = std::abs(item.size.x), ay = std::abs(item.size.y);
  // A square of 100 with its pivot in a corner reaches about 141 pixels when rotated; this allows
  // 152. The sizes are made absolute first because mirrored sprites have negative ones.
  float reach = std::max(ax, ay) * 1.5f + 2;
  if (item.kind == DrawItem::Kind::kText) reach += item.fontPx;
  return item.center.x + reach >= 0 && item.center.x - reach <= Camera::screenWidth() &&
         item.center.y + reach >= 0 && item.center.y - reach <= Camera::screenHeight();
}

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  void Word(uint64_t v) {
    // Whole words at a time keep this cheap for a few hundred items.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  // Hashes the bit pattern, so 0.0 and -0.0 count as different although they compare equal.
  void F(float f) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    Word(bits);
  }
  void C(const Color& c) {
    F(c.r);
    F(c.g);
    F(c.b);
    F(c.a);
  }
};

void HashItem(Hasher& hs, const DrawItem& it) {
  hs.Word(static_cast<uint64_t>(it.kind));
  // The address stands for the picture, so it identifies a sprite only while something keeps that
  // sprite alive.
  hs.Word(reinterpret_cast<uintptr_t>(it.sprite.get()));
  hs.F(it.center.x);
  hs.F(it.center.y);
  hs.F(it.size.x);
  hs.F(it.size.y);
  hs.F(it.pivot.x);
  hs.F(it.pivot.y);
  hs.F(it.rotation);
  hs.C(it.color);
  // One bit for each flag: bold and underlined without slicing gives 2 + 4 = 6.
  hs.Word(it.sliced | (it.bold << 1) | (it.underline << 2));
  hs.F(it.fillAmount);
  if (!it.text.empty()) hs.Word(std::hash<std::string_view>{}(it.text));
  hs.F(it.fontPx);
  hs.Word(static_cast<uint64_t>(it.align + 1));
  hs.C(it.outline);
}

void HashList(Hasher& hs, const DrawList& list) {
  hs.Word(list.items.size());
  for (const DrawItem& it : list.items) HashItem(hs, it);
}

// Dormant objects are left out with everything under them: they are off screen.
void CollectDrawables(const GameObject& o, std::vector<Drawable>& out) {
  if (o.IsDestroyed() || !o.activeSelf() || o.dormant()) return;
  for (auto& c : o.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* s = ExactlyA<SpriteRenderer>(c.get()))
      out.push_back({s, false, s->sortingOrder, o.layer()});
    else if (auto* m = ExactlyA<TextMesh>(c.get()))
      out.push_back({m, true, m->sortingOrder, o.layer()});
  }
  // An object's own components go in before its children's, so at equal sorting order a child
  // draws over its parent.
  for (auto& child : o.children()) CollectDrawables(*child, out);
}

}  // namespace

uint64_t RenderFrame::Hash() const {
  Hasher hs;
  hs.Word(passes.size());
  for (const CameraPass& p : passes) {
    hs.Word(p.clear);
    // A background that is not painted must not make the frame look changed.
    if (p.clear) hs.C(p.background);
    HashList(hs, p.list);
  }
  HashList(hs, ui);
  // Width fills the upper half and height the lower; the unsigned cast stops a negative height
  // from spreading into the width's bits.
  hs.Word(static_cast<uint64_t>(Camera::screenWidth()) << 32 |
          static_cast<uint32_t>(Camera::screenHeight()));
  return hs.h;
}

uint64_t Renderer::LookOf(const DrawItem& item) {
  Hasher hs;
  HashItem(hs, item);
  return hs.h;
}

uint64_t Renderer::LookOf(Color clear) {
  Hasher hs;
  // Item hashes start with a kind from 0 to 2, so this first word keeps a clear colour from
  // hashing the same sequence as an item.
  hs.Word(0xC1EA5);
  hs.C(clear);
  return hs.h;
}

// Adds plain angles instead of composing rotations: 30 degrees under a parent at 30 counts as 60,
// and the cosine then halves the drawn size.
Vector2 Renderer::WorldTilt(const Transform& transform) {
  Vector2 tilt;
  for (const GameObject* o = transform.gameObject(); o; o = o->parent()) {
    Vector3 e = o->transform().localEulerAngles();
    tilt.x += e.x;
    tilt.y += e.y;
  }
  return tilt;
}

// On false, out may already be overwritten and must not be used. Two world units at 0.01 units per
// pixel and scale 1 become 200 pixels, or 100 with a y tilt of 60 degrees.
bool Renderer::MakeSpriteItem(const SpriteRenderer& r, const Camera& camera, DrawItem& out) {
  bool hasSize = r.drawSize.x > 0 && r.drawSize.y > 0;
  // Without a sprite, a sized renderer is a plain colour rectangle (cheaper to fill than a
  // stretched picture).
  if ((!r.sprite && !hasSize) || r.color.a <= 0) return false;
  const Transform& t = r.transform();
  float perPixel = camera.UnitsPerPixel();
  if (perPixel <= 0) return false;
  Vector2 world = hasSize ? r.drawSize : r.sprite->WorldSize();
  Vector3 scale = t.lossyScale();
  Vector2 tilt = WorldTilt(t);
  out = DrawItem{};
  out.kind = r.sprite ? DrawItem::Kind::kSprite : DrawItem::Kind::kRect;
  out.sprite = r.sprite;
  Vector3 screen = camera.WorldToScreenPoint(t.position());
  out.center = {screen.x, screen.y};
  // Signed sizes: a negative scale mirrors the sprite about its pivot.
  out.size = {world.x * scale.x / perPixel * std::abs(std::cos(tilt.y * kDeg2Rad)),
              world.y * scale.y / perPixel * std::abs(std::cos(tilt.x * kDeg2Rad))};
  if (out.size.x == 0 || out.size.y == 0) return false;
  out.pivot = r.sprite ? r.sprite->pivot : Vector2{0.5f, 0.5f};
  out.rotation = t.rotationZ();
  out.color = r.color;
  // Without a draw size the sprite keeps its own proportions, so slicing applies only when both
  // dimensions are set.
  out.sliced = r.sliced && r.drawSize.x > 0 && r.drawSize.y > 0;
  return OnScreen(out);
}

bool Renderer::MakeTextItem(const TextMesh& m, const Camera& camera, DrawItem& out) {
  if (!m.visible || m.text.empty() || m.color.a <= 0) return false;
  const Transform& t = m.transform();
  float perPixel = camera.UnitsPerPixel();
  if (perPixel <= 0) return false;
  Vector3 scale = t.lossyScale();
  Vector2 tilt = WorldTilt(t);
  // Only vertical scale and x tilt set the type size; the width follows from measuring the text at
  // that size.
  float sy = std::abs(scale.y) * std::abs(std::cos(tilt.x * kDeg2Rad));
  out = DrawItem{};
  out.kind = DrawItem::Kind::kText;
  // With a font size of 6.5, 0.01 units per pixel and sy of 1, this gives 0.65 / 0.01 = 65 pixels.
  out.fontPx = m.fontSize * TextMesh::kUnitsPerPoint / perPixel * sy;
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(out.fontPx >= 0.5f)) return false;
  Vector3 screen = camera.WorldToScreenPoint(t.position());
  out.center = {screen.x, screen.y};
  out.text = m.text;
  out.size = DrawList::MeasureText(m.text, out.fontPx, m.bold);
  out.rotation = t.rotationZ();
  out.color = m.color;
  out.bold = m.bold;
  out.underline = m.underline;
  out.outline = m.outlineColor;
  return OnScreen(out);
}

void Renderer::Collect(RenderFrame& frame) {
  auto cameras = Camera::AllCameras();
  // Hierarchy order once for every camera; the sort below keeps it among equal orders.
  std::vector<Drawable> drawables;
  SceneManager::ForEachRoot([&](GameObject& root) { CollectDrawables(root, drawables); });
  std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
    return a.sortingOrder < b.sortingOrder;
  });

  frame.passes.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    const Camera& cam = *cameras[i];
    CameraPass& pass = frame.passes[i];
    pass.clear = cam.clearColor;
    pass.background = cam.backgroundColor;
    pass.list.items.clear();
    DrawItem item;
    for (const Drawable& d : drawables) {
      // The range test must come first, since shifting by a negative count or by 32 and more is
      // undefined. Layer 3 passes when the mask has bit 3 (value 8) set.
      if (d.layer < 0 || d.layer > 31 || !(static_cast<unsigned>(cam.cullingMask) >> d.layer & 1u))
        continue;
      bool ok = d.isText
                    ? MakeTextItem(*static_cast<const TextMesh*>(d.component), cam, item)
                    : MakeSpriteItem(*static_cast<const SpriteRenderer*>(d.component), cam, item);
      // Moving from the shared item is fine because both makers assign a fresh DrawItem before
      // filling it.
      if (ok) pass.list.items.push_back(std::move(item));
    }
  }
  // Cleared even without a collector, so the previous frame's UI does not linger.
  frame.ui.items.clear();
  if (auto& collect = DrawList::uiCollector()) collect(frame.ui);
}

}  // namespace engine
