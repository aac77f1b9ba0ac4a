/*
 * Turns a live game object into a JSON snapshot and answers whether it holds a component of a
 * given type name. ObjectToJson writes identity and transform first, then lets each component that
 * isn't destroyed add its own fields, then adds keys for particular component types. Those later
 * steps share one JSON object, so their order decides which value stays when two write the same
 * key.
 */
#include "app/ObjectJson.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using nlohmann::json;

namespace app {
namespace {
json Vec(engine::Vector3 v) {
  return {v.x, v.y, v.z};
}

// Screen rectangle of a world-space box through the main camera.
json ScreenRectOf(engine::Rect world) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera the result is JSON null, not an empty rectangle.
  if (!cam) return nullptr;
  engine::Vector3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
  engine::Vector3 b = cam->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}
}  // namespace

// Destroyed components may still be in the list, so they are skipped here as in ObjectToJson; the
// name must match in full.
bool HasComponent(const engine::GameObject& object, std::string_view typeName) {
  for (auto& c : object.components())
    if (!c->IsDestroyed() && c->TypeName() == typeName) return true;
  return false;
}

json ObjectToJson(engine::GameObject& o) {
  const engine::Transform& t = o.transform();
  json j = {{"name", o.name()},
            {"path", o.Path()},
            {"active", o.activeInHierarchy()},
            {"layer", o.layer()},
            {"position", Vec(t.position())},
            {"localPosition", Vec(t.localPosition())},
            {"rotation", t.rotationZ()},
            {"scale", Vec(t.localScale())}};
  // Made as an explicit array so that an object with no live components reports [] and not null.
  json components = json::array();
  json fields = json::object();
  for (auto& c : o.components()) {
    if (c->IsDestroyed()) continue;
    components.push_back(std::string(c->TypeName()));
    c->DescribeFields(fields);
  }
  j["components"] = components;
  if (!fields.empty()) j["fields"] = fields;

  // A RectTransform supplies its screen rectangle directly, and "screen" is its centre: x 100, y
  // 40, w 200, h 60 gives 200, 70. Other objects are projected through the main camera; with no
  // camera, both keys are left out.
  if (auto* rect = o.GetComponent<engine::RectTransform>()) {
    engine::Rect r = rect->ScreenRect();
    j["rect"] = {r.x, r.y, r.w, r.h};
    j["screen"] = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  } else if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector3 s = cam->WorldToScreenPoint(t.position());
    j["screen"] = {s.x, s.y};
    if (auto* box = o.GetComponent<engine::BoxCollider2D>())
      j["rect"] = ScreenRectOf(box->WorldBounds());
  }
  if (auto* r = o.GetComponent<engine::SpriteRenderer>()) {
    j["sprite"] = r->sprite ? r->sprite->name : "";
    j["sortingOrder"] = r->sortingOrder;
  }
  if (auto* text = o.GetComponent<engine::TextMesh>()) {
    // Hidden text is reported as empty, so a reader sees what is displayed and not what is stored.
    j["text"] = text->visible ? text->text : "";
    // A SpriteRenderer's order, if already written, takes precedence over the text's.
    if (!j.contains("sortingOrder")) j["sortingOrder"] = text->sortingOrder;
  }
  if (auto* image = o.GetComponent<engine::Image>())
    j["sprite"] = image->sprite ? image->sprite->name : "";
  if (auto* text = o.GetComponent<engine::Text>()) j["text"] = text->text;
  // Button, toggle and slider write the same two keys; if an object had several, the last one
  // checked would win.
  if (auto* button = o.GetComponent<engine::Button>()) {
    j["interactable"] = button->interactable;
    j["action"] = button->action;
  }
  if (auto* toggle = o.GetComponent<engine::Toggle>()) {
    j["interactable"] = toggle->interactable;
    j["action"] = toggle->action;
  }
  if (auto* slider = o.GetComponent<engine::Slider>()) {
    j["interactable"] = slider->interactable;
    j["action"] = slider->action;
  }
  // The key is present only on the focused object; its absence means false.
  if (engine::Focus::Focused() == &o) j["focused"] = true;
  return j;
}

}  // namespace app
