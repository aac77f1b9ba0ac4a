/*
 * Flattens the canvas hierarchies into one ordered list of graphics, each with its accumulated
 * matrices, look and blocking flag. Drawing reads the list forwards and pointer tests read it
 * backwards, so what is drawn last is hit first. Each batch starts from the context of its canvas,
 * which Walk then carries down to the children. The list is not kept between calls, so each draw
 * and each raycast walks the hierarchy again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// What the walk carries down the hierarchy. `hit` is the exact map used for pointer tests; `vis`
// adds the pressed-button shrink, which is only a look.
struct Context {
  UiMatrix hit, vis;
  UiLook look;
  bool blocks = true;
};

struct Entry {
  Graphic* graphic;
  Context ctx;
};

// Tints and alphas multiply, so alpha 0.5 inside alpha 0.5 gives 0.25, while desaturation takes
// the stronger value and does not add up. Once a group stops blocking, nothing below it can turn
// blocking back on.
void ApplyModifiers(Context& ctx, const GameObject& o) {
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    ctx.look.tint.a *= Clamp01(g->alpha);
    ctx.blocks = ctx.blocks && g->blocksRaycasts;
  }
  if (auto* s = o.GetComponent<SubtreeLook>(); s && s->enabled()) {
    UiLook l = s->Look();
    ctx.look.tint = {ctx.look.tint.r * l.tint.r, ctx.look.tint.g * l.tint.g,
                     ctx.look.tint.b * l.tint.b, ctx.look.tint.a * l.tint.a};
    ctx.look.desaturate = std::max(ctx.look.desaturate, l.desaturate);
    // At scale 0.94 a 100 wide button draws 94 wide but still takes touches across 100, so a
    // finger near its edge does not fall off as it shrinks.
    if (float k = s->LookScale(); k != 1) ctx.vis = ctx.vis * UiMatrix::Scale(k);
  }
}

Context Enter(const Context& parent, const GameObject& o) {
  Context c = parent;
  Canvas* canvas = o.GetComponent<Canvas>();
  if (canvas && canvas->IsRoot()) {
    // Transform, look and blocking from objects above a root canvas are all dropped.
    c = Context{};
    c.hit = c.vis = RootCanvasMapping(*canvas);
  } else {
    UiMatrix local = LocalUiMatrix(o);
    c.hit = parent.hit * local;
    c.vis = parent.vis * local;
  }
  ApplyModifiers(c, o);
  return c;
}

// The context of an object from its root canvas down (or from the top of its hierarchy outside
// any canvas, where canvas units are screen pixels).
Context ContextFor(const GameObject& o) {
  std::vector<const GameObject*> chain;
  for (const GameObject* p = &o; p; p = p->parent()) {
    chain.push_back(p);
    if (auto* c = p->GetComponent<Canvas>(); c && c->IsRoot()) break;
  }
  Context ctx;
  // Runs from the top down because each matrix builds on its parent's. A nested canvas drawn as
  // its own batch thus still inherits position, tint and alpha.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) ctx = Enter(ctx, **it);
  return ctx;
}

void Walk(GameObject& o, const Context& ctx, bool batchRoot, std::vector<Entry>& out) {
  if (o.IsDestroyed() || !o.activeSelf() || o.dormant()) return;
  if (auto* canvas = o.GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;
    if (!batchRoot && canvas->overrideSorting) return;  // drawn as its own batch
  }
  // A batch root's ctx already includes the object itself; entering it again would apply its
  // matrix and alpha twice.
  Context here = batchRoot ? ctx : Enter(ctx, o);
  for (auto& comp : o.components()) {
    if (comp->IsDestroyed() || !comp->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(comp.get())) out.push_back({g, here});
  }
  auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], here, false, out);
}

// Walk stops at a disabled canvas, but a nested batch starts below that point and would still be
// drawn without this check.
bool AncestorCanvasDisabled(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && !c->enabled()) return true;
  return false;
}

std::vector<Entry> CollectEntries() {
  std::vector<Entry> out;
  for (Canvas* canvas : UiSystem::CanvasesInDrawOrder()) {
    GameObject& o = *canvas->gameObject();
    Walk(o, ContextFor(o), true, out);
  }
  return out;
}

}  // namespace

void UiSystem::Install() {
  DrawList::uiCollector() = [](DrawList& list) { Collect(list); };
  Input::uiRaycast() = [](Vector2 screen) { return Raycast(screen); };
}

void UiSystem::Uninstall() {
  DrawList::uiCollector() = nullptr;
  Input::uiRaycast() = nullptr;
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
  std::vector<Canvas*> batches;
  for (Canvas* c : SceneManager::FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || !c->gameObject()->IsLive()) continue;
    bool root = c->IsRoot();
    if (!root && !c->overrideSorting) continue;
    if (!root && AncestorCanvasDisabled(*c->gameObject())) continue;
    batches.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order they were found in.
  std::stable_sort(batches.begin(), batches.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return batches;
}

void UiSystem::Collect(DrawList& list) {
  for (auto& e : CollectEntries()) e.graphic->Emit(e.ctx.vis, e.ctx.look, list.items);
}

std::vector<GameObject*> UiSystem::RaycastAll(Vector2 screen) {
  std::vector<GameObject*> hits;
  auto entries = CollectEntries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // A skipped graphic does not end the search: the touch passes through to what lies beneath.
    if (!it->ctx.blocks || !it->graphic->raycastTarget) continue;
    const RectTransform* rt = it->graphic->rectTransformIfAny();
    // A zero determinant, as from a scale of 0, has no inverse to map the point with.
    if (!rt || it->ctx.hit.Determinant() == 0) continue;
    if (rt->rect().Contains(it->ctx.hit.Inverse().Apply(screen)))
      hits.push_back(it->graphic->gameObject());
  }
  return hits;
}

GameObject* UiSystem::Raycast(Vector2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
