/*
 * Calls LayOut at Start, then compares the root canvas's size with laidOutFor_ every frame and
 * lays out again when they differ.
 */
#include "game/ui/ShapeLayout.h"

#include "engine/ui/Canvas.h"

void ShapeLayout::Start() {
  Apply();
}

void ShapeLayout::LateUpdate() {
  engine::Canvas* canvas = engine::RootCanvasOf(gameObject());
  if (canvas && canvas->SizeInCanvasUnits() != laidOutFor_) Apply();
}

void ShapeLayout::Apply() {
  engine::Canvas* canvas = engine::RootCanvasOf(gameObject());
  if (!canvas) return;
  laidOutFor_ = canvas->SizeInCanvasUnits();
  LayOut(laidOutFor_);
}
