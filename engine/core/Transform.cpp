/*
 * Converts points between a transform's local space and the world by recursing through its
 * parents. Each level applies scale, then z rotation, then translation; the inverse starts at the
 * root and undoes them in the opposite order. Nothing is cached, so every world read walks the
 * whole parent chain.
 */
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero scale cannot be undone; giving 0 puts that axis at the local origin instead of producing
// infinity or NaN.
float SafeInverse(float v) {
  return v == 0 ? 0 : 1.0f / v;
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 q = localPosition_ + RotateZ(Vector3::Scale(localScale_, local), localEuler_.z);
  Transform* p = parent();
  return p ? p->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  Vector3 q = p ? p->InverseTransformPoint(world) : world;
  Vector3 r = RotateZ(q - localPosition_, -localEuler_.z);
  return {r.x * SafeInverse(localScale_.x), r.y * SafeInverse(localScale_.y),
          r.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::position() const {
  Transform* p = parent();
  // The local position is already in the parent's space, so this transform's own scale and
  // rotation play no part.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  Transform* p = parent();
  return localEuler_.z + (p ? p->rotationZ() : 0);
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
