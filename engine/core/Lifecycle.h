#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Pending.h"

// Engine-internal bookkeeping shared by GameObject, SceneManager and Engine.
namespace engine {
class Component;
class GameObject;
namespace detail {

void RunPendingStarts();
// Frees what was marked, children first, until nothing is left (OnDestroy may destroy more).
void FreeDestroyed();

// The lifecycle calls on objects and components (Start, OnDisable, OnDestroy, freeing), in one
// place so that the order they run in can be read on one page.
struct Lifecycle {
  static void DestroyObject(GameObject* object);
  static void DestroyComponent(Component* component);
  static void KeepAcrossLoads(GameObject* object);
  static void RunPendingStarts();
  static void FreeDestroyed();
  // Which of the frame's two passes a walk collects for.
  enum class Pass { kUpdate, kLateUpdate };
  // The started, enabled components of an active tree that have work in that pass, in hierarchy
  // order.
  static void CollectStarted(GameObject& o, std::vector<PassEntry>& out, Pass pass);
  // A component leaving: its routines and delayed calls stop, then OnDisable and OnDestroy.
  static void TearDown(Component* c);
};

}  // namespace detail
}  // namespace engine
