#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The logical screen belongs to the world: a test that sets it changes nothing for the next one.
[[maybe_unused]] const bool kScreenPerWorld =
    KeepPerWorld(Camera::screenWidth, int{Camera::kDefaultScreenWidth}) &&
    KeepPerWorld(Camera::screenHeight, int{Camera::kDefaultScreenHeight});

namespace {
Ref<Camera>& TaggedMain() {
  static Ref<Camera> main;
  return main;
}
// Every camera of the world, in the order made: each drawn frame asks for them, and walking the
// whole hierarchy for the one or two there are cost more than drawing a still screen.
struct CameraList {
  std::vector<Camera*> all;
};
std::vector<Camera*>& Cameras() {
  return World::Current().Get<CameraList>().all;
}
}  // namespace

Camera::Camera() {
  Cameras().push_back(this);
}

Camera::~Camera() {
  std::erase(Cameras(), this);
}

Camera* Camera::main() {
  if (Camera* tagged = TaggedMain().Get(); tagged && tagged->isActiveAndEnabled()) return tagged;
  Camera* best = nullptr;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
  return best;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> all;
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled()) all.push_back(c);
  std::stable_sort(all.begin(), all.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return all;
}

void Camera::SetAsMain() {
  TaggedMain() = Ref<Camera>(this);
}

void Camera::OnDestroy() {
  if (TaggedMain().Get() == this) TaggedMain().Reset();
}

float Camera::aspect() const {
  return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1;
}

float Camera::UnitsPerPixel() const {
  return screenHeight > 0 ? 2 * orthographicSize / static_cast<float>(screenHeight) : 1;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform().position();
  float perPixel = UnitsPerPixel();
  if (perPixel == 0) return {0, 0, world.z - eye.z};
  return {(world.x - eye.x) / perPixel + screenWidth * 0.5f,
          (world.y - eye.y) / perPixel + screenHeight * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform().position();
  float perPixel = UnitsPerPixel();
  return {eye.x + (screen.x - screenWidth * 0.5f) * perPixel,
          eye.y + (screen.y - screenHeight * 0.5f) * perPixel, eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  return {screenWidth > 0 ? s.x / screenWidth : 0, screenHeight > 0 ? s.y / screenHeight : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint({viewport.x * static_cast<float>(screenWidth),
                             viewport.y * static_cast<float>(screenHeight), viewport.z});
}

void Camera::DescribeFields(nlohmann::json& out) const {
  out["cullingMask"] = cullingMask;
  out["depth"] = depth;
  out["orthographicSize"] = orthographicSize;
}

}  // namespace engine
