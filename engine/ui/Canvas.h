#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A screen-space overlay. Root canvases draw after the world, lower sortingOrder first (ties in
// hierarchy order). A canvas nested in another one is part of it unless overrideSorting is set, in
// which case it draws with its own sortingOrder. The root canvas's own Transform is ignored: its
// rect is the whole screen in canvas units, pivot at the centre.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only

  // No canvas above this one.
  bool IsRoot() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit (the root's CanvasScaler, 1 without one).
  float scaleFactor() const;
  // The screen in canvas units.
  Vector2 SizeInCanvasUnits() const;
  int EffectiveSortingOrder() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Gives the object its RectTransform and installs the UI's drawing, hits and focus
  // (CanvasWake.cpp: the rest of the UI uses the canvas, so the canvas's own file names none of
  // it).
  void Awake() override;
};

// Scales a root canvas with the screen size: the factor blends the width and height ratios in log
// space, so 0 follows the width, 1 the height, 0.5 the geometric mean. 1 at the reference size.
class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)
 public:
  Vector2 referenceResolution{960, 540};
  float matchWidthOrHeight = 0.5f;

  float ScaleFactor() const;
  static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float match);
};

// Fades, locks or hides a whole subtree: alpha multiplies every graphic below, interactable false
// makes selectables below ignore presses, blocksRaycasts false lets pointers through.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void DescribeFields(nlohmann::json& out) const override;
};

// The topmost canvas above (or on) an object, nullptr outside any canvas.
Canvas* RootCanvasOf(const GameObject* object);

}  // namespace engine
