/*
 * Builds transform tweens from getter and setter lambdas and hands them to the shared tween
 * manager. Each factory passes its new handle through Bind, which records the object as target and
 * attaches a liveness check. The lambdas hold a plain pointer to the object and rely on that
 * check, which runs before a step reads or writes anything. Start values are read when a tween
 * starts, not when it is created, so tweens queued in a sequence pick up where earlier ones left
 * the object.
 */
#include "engine/tween/ObjectTweens.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Targets the object itself; the tween stops as soon as the object is destroyed.
TweenHandle Bind(GameObject* object, TweenHandle handle) {
  // The check owns its own Ref, while the object's address serves only as the search key. Calling
  // SetTarget again on the returned handle would replace both, and the lambdas' plain pointer
  // would lose its guard.
  Ref<GameObject> ref(object);
  handle.SetTarget(object, [ref] { return static_cast<bool>(ref); });
  return handle;
}

Transform& T(GameObject* o) {
  return o->transform();
}

}  // namespace

TweenHandle DOMove(GameObject* o, Vector3 to, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).position(); },
                            [o](Vector3 v) { T(o).SetPosition(v); }, to, duration));
}

TweenHandle DOLocalMove(GameObject* o, Vector3 to, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).localPosition(); },
                            [o](Vector3 v) { T(o).SetLocalPosition(v); }, to, duration));
}

TweenHandle DOLocalMoveX(GameObject* o, float x, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).localPosition().x; },
                            [o](float v) {
                              // The position is read afresh on each step and only x is replaced,
                              // so an X and a Y tween can run on one object together without
                              // undoing each other.
                              Vector3 p = T(o).localPosition();
                              T(o).SetLocalPosition({v, p.y, p.z});
                            },
                            x, duration));
}

TweenHandle DOLocalMoveY(GameObject* o, float y, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).localPosition().y; },
                            [o](float v) {
                              Vector3 p = T(o).localPosition();
                              T(o).SetLocalPosition({p.x, v, p.z});
                            },
                            y, duration));
}

TweenHandle DOMoveY(GameObject* o, float y, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).position().y; },
                            [o](float v) {
                              // Works on the world position, so the x and z written back are world
                              // values too.
                              Vector3 p = T(o).position();
                              T(o).SetPosition({p.x, v, p.z});
                            },
                            y, duration));
}

TweenHandle DOScale(GameObject* o, Vector3 to, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).localScale(); },
                            [o](Vector3 v) { T(o).SetLocalScale(v); }, to, duration));
}

TweenHandle DOScaleY(GameObject* o, float y, float duration) {
  return Bind(o, Tweens::To([o] { return T(o).localScale().y; },
                            [o](float v) {
                              Vector3 s = T(o).localScale();
                              T(o).SetLocalScale({s.x, v, s.z});
                            },
                            y, duration));
}

// The path is chosen from the angles at the time of this call, by exact comparison. If x and y
// already match, only z turns and mode applies; otherwise all three angles are tweened by their
// plain differences.
TweenHandle DOLocalRotate(GameObject* o, Vector3 euler, float duration, RotateMode mode) {
  Vector3 current = T(o).localEulerAngles();
  if (current.x == euler.x && current.y == euler.y) {
    return Bind(
        o, Tweens::Rotate([o] { return T(o).localRotationZ(); },
                          [o](float z) { T(o).SetLocalRotationZ(z); }, euler.z, duration, mode));
  }
  // Tilts (a tapping hand) are small; a straight tween of the angles does.
  return Bind(o, Tweens::To([o] { return T(o).localEulerAngles(); },
                            [o](Vector3 e) { T(o).SetLocalEulerAngles(e); }, euler, duration));
}

TweenHandle DOShakeScale(GameObject* o, float duration, Vector3 strength, int vibrato,
                         float randomness) {
  // The scale to return to is read when the shake starts. Started halfway through a scale tween,
  // it ends on that halfway scale.
  return Bind(
      o, Tweens::Shake([o] { return T(o).localScale(); }, [o](Vector3 v) { T(o).SetLocalScale(v); },
                       duration, strength, vibrato, randomness));
}

void DOKill(GameObject* object, bool complete) {
  // Matching is by address, so this has to be the same GameObject pointer that Bind stored, not
  // its Transform.
  Tweens::Kill(object, complete);
}

bool IsTweening(GameObject* object) {
  return Tweens::IsTweening(object);
}

}  // namespace engine
