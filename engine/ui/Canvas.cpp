/*
 * Works out which canvas governs an object, how many pixels one canvas unit covers and in what
 * order a canvas draws. Scale queries climb to the topmost canvas and read the scaler there, so a
 * scaler on a nested canvas is not consulted. Nothing is cached: answers follow the current
 * parents and screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Canvas* RootCanvasOf(const GameObject* object) {
  Canvas* found = nullptr;
  // Keeps climbing after a match, so the last canvas found is the topmost one.
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::IsRoot() const {
  return RootCanvasOf(gameObject()) == this;
}

Canvas* Canvas::rootCanvas() const {
  return RootCanvasOf(gameObject());
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>()) return scaler->ScaleFactor();
  return 1;
}

Vector2 Canvas::SizeInCanvasUnits() const {
  float f = scaleFactor();
  if (f <= 0) f = 1;
  return {static_cast<float>(Camera::screenWidth()) / f,
          static_cast<float>(Camera::screenHeight()) / f};
}

// A nested canvas without an override takes the order of the nearest ancestor canvas that
// overrides or is the root.
int Canvas::EffectiveSortingOrder() const {
  if (IsRoot() || overrideSorting) return sortingOrder;
  GameObject* p = gameObject()->parent();
  for (; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && (c->overrideSorting || c->IsRoot()))
      return c->sortingOrder;
  return sortingOrder;
}

void Canvas::DescribeFields(nlohmann::json& out) const {
  out["sortingOrder"] = sortingOrder;
  out["overrideSorting"] = overrideSorting;
  out["root"] = IsRoot();
}

// With a 960x540 reference, a 1920x540 screen gives logs 1 and 0; match 0.5 yields 2^0.5, about
// 1.41.
float CanvasScaler::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float CanvasScaler::ScaleFactor() const {
  return ComputeScaleFactor(
      {static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())},
      referenceResolution, matchWidthOrHeight);
}

void CanvasGroup::DescribeFields(nlohmann::json& out) const {
  out["alpha"] = alpha;
  out["interactable"] = interactable;
  out["blocksRaycasts"] = blocksRaycasts;
}

}  // namespace engine
