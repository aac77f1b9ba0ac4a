/*
 * Destroying takes two steps: a Destroy call marks its target and queues it, and FreeDestroyed
 * later runs OnDisable and OnDestroy and releases the memory. The queue holds plain pointers, so
 * code that frees objects by another route must take them off the pending lists first. Starts wait
 * in a list too, until their component is active and enabled. Flags on the component record which
 * callbacks it has had, so that none is repeated.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

void Destroy(GameObject* object) {
  detail::Lifecycle::DestroyObject(object);
}
void Destroy(Component* component) {
  detail::Lifecycle::DestroyComponent(component);
}
void DontDestroyOnLoad(GameObject* object) {
  detail::Lifecycle::KeepAcrossLoads(object);
}

// Each flag is cleared before its callback, so a nested or second call finds nothing left to run.
// A component that never woke gets no OnDestroy.
void detail::Lifecycle::TearDown(Component* c) {
  Scheduler::StopRoutines(c);
  Scheduler::CancelDelayedCalls(c);
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void detail::Lifecycle::DestroyObject(GameObject* object) {
  if (!object || object->destroyed_) return;
  object->MarkDestroyed();
  detail::PendingObjectDestroys().push_back(object);
}

void detail::Lifecycle::DestroyComponent(Component* component) {
  if (!component || component->IsDestroyed()) return;
  component->destroyed_ = true;
  if (component->owner_) component->owner_->ForgetLookups();
  detail::PendingComponentDestroys().push_back(component);
}

void detail::Lifecycle::KeepAcrossLoads(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  Scene& persistent = SceneManager::PersistentScene();
  if (root->scene() == &persistent) return;
  root->SetPersistent(true);
  if (!root->scene()) {
    Log("DontDestroyOnLoad: object \"" + root->name() + "\" is not in a scene");
    return;
  }
  // Read before the move: the persistent scene is live from its creation, so a tree that was not
  // live yet must be woken here, and one that was must not be woken again.
  bool wasLive = root->IsLive();
  std::unique_ptr<GameObject> owned = root->Release();
  // Release sets scene_ to null, so the new scene can only be set after it.
  root->scene_ = &persistent;
  persistent.roots_.push_back(std::move(owned));
  if (!wasLive) root->MakeLive();
}

namespace detail {

void RunPendingStarts() {
  Lifecycle::RunPendingStarts();
}
void FreeDestroyed() {
  Lifecycle::FreeDestroyed();
}

void Lifecycle::RunPendingStarts() {
  auto& list = PendingStarts();
  // Start may add components to this list, so the loop goes by index and rereads the size; the
  // newcomers start in this same call.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].Get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;
    // Set before the call, so a nested run of the list does not start it twice.
    c->started_ = true;
    c->Start();
  }
  // Components that are inactive or disabled stay listed and are tried again on the next call.
  std::erase_if(list, [](const Ref<Component>& r) {
    Component* c = r.Get();
    return !c || c->started_;
  });
}

// A destroyed, inactive or dormant object cuts off its whole subtree. The handle is copied beside
// the pointer so that the caller can tell later whether the component was freed.
void Lifecycle::CollectStarted(GameObject& o, std::vector<PassEntry>& out, Pass pass) {
  if (o.IsDestroyed() || !o.activeSelf() || o.dormant_) return;
  for (auto& c : o.components_) {
    bool idle = pass == Pass::kUpdate ? c->noUpdate_ : c->noLateUpdate_;
    if (c->started_ && c->enabled_ && !idle && !c->IsDestroyed())
      out.push_back({c.get(), c->HandleIndex(), c->HandleGeneration()});
  }
  for (auto& child : o.children_) CollectStarted(*child, out, pass);
}

void Lifecycle::FreeDestroyed() {
  // A destroy requested by an OnDestroy lands in the emptied lists and is handled in the next
  // round. If A's OnDestroy destroys B, round one frees A, round two frees B, and round three
  // finds nothing and returns.
  for (int guard = 0; guard < 64; ++guard) {
    auto components = std::move(PendingComponentDestroys());
    PendingComponentDestroys().clear();
    auto objects = std::move(PendingObjectDestroys());
    PendingObjectDestroys().clear();
    if (components.empty() && objects.empty()) return;

    // Components whose object is also going are freed with it.
    for (Component* c : components) {
      GameObject* owner = c->owner_;
      if (owner->IsDestroyed()) continue;
      TearDown(c);
      std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
      owner->ForgetLookups();
    }

    // Only the topmost marked objects are released; their subtrees go with them.
    std::vector<GameObject*> tops;
    // With a parent and its child both queued, the child finds its parent in the list and is
    // skipped, so it is not released twice.
    for (GameObject* o : objects) {
      bool ancestorMarked = false;
      for (GameObject* p = o->parent_; p; p = p->parent_)
        if (std::find(objects.begin(), objects.end(), p) != objects.end()) ancestorMarked = true;
      if (!ancestorMarked && std::find(tops.begin(), tops.end(), o) == tops.end())
        tops.push_back(o);
    }
    // All OnDestroy calls come before the first release, so a callback can still reach the other
    // top objects of this round.
    for (GameObject* o : tops) o->RunOnDestroy();
    for (GameObject* o : tops) {
      std::unique_ptr<GameObject> owned = o->Release();
      owned.reset();
    }
  }
  Log("FreeDestroyed: objects kept destroying others; stopped after 64 rounds");
}

}  // namespace detail

// ---- An object going to sleep or away, and the freeing of what was destroyed ----
// Members of the object and the scene manager, defined with the rest of the lifecycle: they stop
// routines and run OnDisable, OnDestroy and the freeing in the order this file keeps.

void GameObject::Deactivate() {
  // Moves the change counter before any callback, so a walk holding plain pointers knows to check
  // them again. Unlike TearDown, this leaves delayed calls running.
  NoteDeactivation();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    Scheduler::StopRoutines(c);
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    if (child->activeSelf_) child->Deactivate();
  }
}

// Children go first at every level, so a parent's OnDestroy runs while its children still exist
// but have already had theirs.
void GameObject::RunOnDestroy() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunOnDestroy();
  for (size_t i = 0; i < components_.size(); ++i) detail::Lifecycle::TearDown(components_[i].get());
}

void SceneManager::FreeDestroyed() {
  detail::FreeDestroyed();
}

}  // namespace engine
