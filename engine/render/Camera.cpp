/*
 * Converts between world units and logical pixels, and picks the main camera and the drawing
 * order. The conversions rest on UnitsPerPixel, use one scale for both axes and put the camera's
 * position at the screen's centre; its rotation plays no part. Screen size and the tagged camera
 * are shared through logicalScreen.
 */
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Each drawn frame asks for the cameras.
Camera::Camera() {
  WorldList<Camera>().push_back(this);
}

Camera::~Camera() {
  std::erase(WorldList<Camera>(), this);
}

Camera* Camera::main() {
  // A disabled tagged camera is passed over but keeps its tag, so it is main again once enabled.
  if (Camera* tagged = logicalScreen().tagged.Get(); tagged && tagged->isActiveAndEnabled())
    return tagged;
  Camera* best = nullptr;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
  return best;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> all;
  for (Camera* c : WorldList<Camera>())
    if (c->isActiveAndEnabled()) all.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were constructed.
  std::stable_sort(all.begin(), all.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return all;
}

void Camera::SetAsMain() {
  logicalScreen().tagged = Ref<Camera>(this);
}

void Camera::OnDestroy() {
  if (logicalScreen().tagged.Get() == this) logicalScreen().tagged.Reset();
}

float Camera::aspect() const {
  const Screen& sc = logicalScreen();
  return sc.height > 0 ? static_cast<float>(sc.width) / static_cast<float>(sc.height) : 1;
}

float Camera::UnitsPerPixel() const {
  const int height = logicalScreen().height;
  // With size 4.5 and height 540 this is 9 / 540, or 60 pixels to a unit.
  return height > 0 ? 2 * orthographicSize / static_cast<float>(height) : 1;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform().position();
  float perPixel = UnitsPerPixel();
  // An orthographicSize of 0 gives a zero scale, which must not reach the divisions below.
  if (perPixel == 0) return {0, 0, world.z - eye.z};
  const Screen& sc = logicalScreen();
  return {(world.x - eye.x) / perPixel + sc.width * 0.5f,
          (world.y - eye.y) / perPixel + sc.height * 0.5f, world.z - eye.z};
}

// Inverse of WorldToScreenPoint: on a 960x540 screen with size 4.5 and the camera at the origin,
// pixel (540, 270) is 60 pixels right of centre, so world (1, 0).
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform().position();
  float perPixel = UnitsPerPixel();
  const Screen& sc = logicalScreen();
  return {eye.x + (screen.x - sc.width * 0.5f) * perPixel,
          eye.y + (screen.y - sc.height * 0.5f) * perPixel, eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  const Screen& sc = logicalScreen();
  return {sc.width > 0 ? s.x / sc.width : 0, sc.height > 0 ? s.y / sc.height : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Screen& sc = logicalScreen();
  return ScreenToWorldPoint({viewport.x * static_cast<float>(sc.width),
                             viewport.y * static_cast<float>(sc.height), viewport.z});
}

void Camera::DescribeFields(nlohmann::json& out) const {
  out["cullingMask"] = cullingMask;
  out["depth"] = depth;
  out["orthographicSize"] = orthographicSize;
}

}  // namespace engine
