// Temporary: stands in for the camera and sprite code until it lands on this branch.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
  return best;
}

float Camera::UnitsPerPixel() const {
  return 2 * orthographicSize / screenHeight;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 p = transform().position();
  float u = UnitsPerPixel();
  return {p.x + (screen.x - screenWidth * 0.5f) * u, p.y + (screen.y - screenHeight * 0.5f) * u, 0};
}

void Camera::OnDestroy() {}
void SpriteRenderer::DescribeFields(nlohmann::json&) const {}

}  // namespace engine
