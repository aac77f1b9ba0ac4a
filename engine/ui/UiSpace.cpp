/*
 * Reads and writes UI placement in screen coordinates, whatever the nesting of the objects. Reads
 * go through the object's matrix to the screen, and writes go back through the inverse of its
 * parent's. Reparenting and moving are built from these two directions.
 */
#include "engine/ui/UiSpace.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Maps the object's parent space (where its localPosition lives) to the screen.
UiMatrix ParentToScreen(const GameObject* object) {
  return object->parent() ? UiSystem::ObjectToScreen(object->parent()) : UiMatrix{};
}
}  // namespace

// The object's local origin mapped to the screen; z is always 0.
Vector3 UiWorldPosition(const GameObject* object) {
  Vector2 p = UiSystem::ObjectToScreen(object).Apply({0, 0});
  return {p.x, p.y, 0};
}

void SetUiWorldPosition(GameObject* object, Vector3 screen) {
  // Uses the parent's matrix, since localPosition is measured in the parent's space; the object's
  // own would count its current offset as well.
  Vector2 local = ParentToScreen(object).Inverse().Apply(screen.xy());
  Vector3 lp = object->transform().localPosition();
  object->transform().SetLocalPosition({local.x, local.y, lp.z});
}

Vector2 ScreenToUiLocal(const GameObject* object, Vector2 screen) {
  return UiSystem::ObjectToScreen(object).Inverse().Apply(screen);
}

float UiWorldScale(const GameObject* object) {
  UiMatrix m = UiSystem::ObjectToScreen(object);
  // The length of (a, b) ignores rotation: a = 0 and b = 2 still give 2.
  return std::hypot(m.a, m.b);
}

void SetParentKeepingScreen(GameObject* object, GameObject* newParent) {
  // Both values must be read before SetParent changes the matrices they come from.
  Vector3 screen = UiWorldPosition(object);
  float before = UiWorldScale(object);
  object->SetParent(newParent, false);
  SetUiWorldPosition(object, screen);
  float now = UiWorldScale(object);
  if (now > 0 && before > 0) {
    Vector3 s = object->transform().localScale();
    // Going from scale 1.5 to 3 gives k = 0.5, halving the local scale. A zero on either side
    // skips this, avoiding a division by zero or a collapsed object.
    float k = before / now;
    object->transform().SetLocalScale({s.x * k, s.y * k, s.z});
  }
}

// Each step converts to local space afresh, so the path stays right on screen even if the parent
// moves. Unlike FadeTo, it leaves earlier tweens of the object running.
TweenHandle DOUiMove(GameObject* object, Vector3 screen, float duration) {
  Ref<GameObject> ref(object);
  TweenHandle h = Tweens::To([ref] { return ref ? UiWorldPosition(ref.Get()) : Vector3{}; },
                             [ref](Vector3 v) {
                               if (ref) SetUiWorldPosition(ref.Get(), v);
                             },
                             screen, duration);
  h.SetTarget(object, [ref] { return static_cast<bool>(ref); });
  return h;
}

}  // namespace engine
