/*
 * Keeps the object tree and decides when its components wake. Being live and being active are
 * separate states: Awake and OnEnable run only where both hold, reached through MakeLive,
 * SetActive or AttachComponent. The awoken_ and enabledNotified_ flags record what has already
 * run, so these routes can overlap without repeating a call. MarkDestroyed only sets marks; the
 * objects stay in the tree.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Pending.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Children go first, then components, so a component never outlives what it points into.
  children_.clear();
  components_.clear();
  ForgetLookups();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before and after the change: under an inactive parent both are false, so only the flag
  // moves and no callback runs.
  bool was = live_ && activeInHierarchy();
  activeSelf_ = active;
  bool now = live_ && activeInHierarchy();
  if (was && !now) Deactivate();
  if (!was && now) Activate();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (destroyed_) {
    raw->destroyed_ = true;
    return;
  }
  if (live_ && activeInHierarchy()) {
    raw->awoken_ = true;
    // Queued before Awake, so components that Awake adds to this object queue behind this one.
    detail::PendingStarts().emplace_back(raw);
    raw->Awake();
    // Awake can disable, destroy or deactivate, or have OnEnable already run through SetEnabled,
    // so everything is checked afresh.
    if (raw->enabled_ && !raw->enabledNotified_ && !raw->IsDestroyed() && activeInHierarchy()) {
      raw->enabledNotified_ = true;
      raw->OnEnable();
    }
  }
}

void GameObject::Activate() {
  if (destroyed_) return;
  // Indexed because a callback may add components, and a growing vector would invalidate
  // iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyed()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      detail::PendingStarts().emplace_back(c);
      c->Awake();
    }
    if (!activeInHierarchy()) return;  // Awake may deactivate its own object
    if (c->enabled_ && !c->enabledNotified_ && !c->IsDestroyed()) {
      c->enabledNotified_ = true;
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    if (child->activeSelf_ && !child->destroyed_) child->Activate();
  }
}

void GameObject::SetLiveRecursive(bool live) {
  live_ = live;
  for (auto& child : children_) child->SetLiveRecursive(live);
}

void GameObject::MakeLive() {
  if (live_) return;
  // The whole tree turns live before the first Awake, so a component added to an active descendant
  // from there wakes at once.
  SetLiveRecursive(true);
  if (activeInHierarchy()) Activate();
}

GameObject* GameObject::CreateChild(std::string name) {
  return AdoptChild(CreateDetached(std::move(name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  // Marked before MakeLive, since Activate skips destroyed objects; the other order would wake a
  // child of a destroyed parent.
  if (destroyed_) raw->MarkDestroyed();
  if (live_) raw->MakeLive();
  return raw;
}

// Takes the first match at each level and never backtracks: with two children named A, "A/B" looks
// only under the first. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : current->children_)
      if (!child->destroyed_ && child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : components_) c->destroyed_ = true;
  ForgetLookups();
  for (auto& child : children_) child->MarkDestroyed();
}

// ---- What a component and a transform ask of their object ----
// Their own members, defined here: this header includes theirs, so their files cannot include it.

World& Component::world() const {
  return owner_->world();
}

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner_ && owner_->IsLive() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Otherwise only the flag changes, and Activate reads it later.
  if (!owner_ || !owner_->IsLive() || !owner_->activeInHierarchy() || IsDestroyed()) return;
  if (enabled && !enabledNotified_) {
    // Set before the call, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    enabledNotified_ = true;
    OnEnable();
  } else if (!enabled && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

}  // namespace engine
