#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A layout that follows the screen's shape: laid out at Start for the root canvas's size in canvas
// units, and again whenever that size changes (a resize, a turned tablet).
class ShapeLayout : public engine::Component {
 public:
  // Lays out now for the current canvas size.
  void Apply();

 protected:
  // Places what this layout owns on a canvas of `canvas` units.
  virtual void LayOut(engine::Vector2 canvas) = 0;
  // Lays out for the first time.
  void Start() override;
  // Lays out again once the canvas has changed size.
  void LateUpdate() override;

 private:
  engine::Vector2 laidOutFor_;
};
