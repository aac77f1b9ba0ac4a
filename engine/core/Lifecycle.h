#pragma once
#include <vector>

#include "engine/core/Object.h"

// Engine-internal bookkeeping shared by GameObject, SceneManager and Engine.
namespace engine {
class Component;
class GameObject;
namespace detail {

// Components that have woken but not started yet.
std::vector<Ref<Component>>& PendingStarts();
// Objects and components marked for destruction this frame.
std::vector<GameObject*>& PendingObjectDestroys();
std::vector<Component*>& PendingComponentDestroys();

void RunPendingStarts();
// Frees what was marked, children first, until nothing is left (OnDestroy may destroy more).
void FreeDestroyed();

}  // namespace detail
}  // namespace engine
