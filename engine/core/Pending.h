#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

// The frame's waiting lists, one set per world: what objects and scenes add to and the lifecycle
// works through at its fixed points. Only the lists: what runs them is in Lifecycle.
namespace engine {
class Component;
class GameObject;
namespace detail {

// Components that have woken but not started yet.
std::vector<Ref<Component>>& PendingStarts();
// Objects and components marked for destruction this frame.
std::vector<GameObject*>& PendingObjectDestroys();
std::vector<Component*>& PendingComponentDestroys();

// One component a pass calls, with its handle for when objects were freed meanwhile.
struct PassEntry {
  Component* component;
  uint32_t index, generation;
};
// The components one Update or LateUpdate pass calls, gathered when the pass starts.
std::vector<PassEntry>& FramePass();

}  // namespace detail
}  // namespace engine
