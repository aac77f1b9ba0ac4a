#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

// Draw collection and pointer hits for every canvas.
class UiSystem {
 public:
  // Sets DrawList::uiCollector() and Input::uiRaycast(). Canvases call it when they wake.
  static void Install();
  static void Uninstall();

  // Root canvases and nested canvases with their own sorting, in draw order.
  static std::vector<Canvas*> CanvasesInDrawOrder();
  // Appends every visible graphic as screen-pixel items, in draw order.
  static void Collect(DrawList& list);
  // The topmost active graphic with raycastTarget under the point (later canvases and siblings
  // on top); skips subtrees of canvas groups that do not block raycasts.
  static GameObject* Raycast(Vector2 screen);
  // Every graphic under the point, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screen);

  // Local space of an object to logical screen pixels (its root canvas's mapping at the top).
  static UiMatrix ObjectToScreen(const GameObject* object) { return ScreenMappingOf(object); }
};

// "Is any of T open": an active, enabled T in the active or persistent scene.
template <typename T>
bool AnyActive() {
  for (T* t : SceneManager::FindObjectsOfType<T>())
    if (t->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace engine
