// The first canvas of a world brings up the UI: drawing, pointer hits, then focus, whose drawing
// wraps the plain one. Apart from Canvas.cpp, which everything in the UI uses.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  UiSystem::Install();
  Focus::Install();
}

}  // namespace engine
