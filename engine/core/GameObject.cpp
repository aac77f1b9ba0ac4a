#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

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

World& GameObject::world() const {
  Scene* s = scene();
  return s ? s->world() : World::Current();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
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
    detail::PendingStarts().emplace_back(raw);
    raw->Awake();
    if (raw->enabled_ && !raw->enabledNotified_ && !raw->IsDestroyed() && activeInHierarchy()) {
      raw->enabledNotified_ = true;
      raw->OnEnable();
    }
  }
}

void GameObject::Activate() {
  if (destroyed_) return;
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

void GameObject::Deactivate() {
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

void GameObject::SetLiveRecursive(bool live) {
  live_ = live;
  for (auto& child : children_) child->SetLiveRecursive(live);
}

void GameObject::MakeLive() {
  if (live_) return;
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
  if (destroyed_) raw->MarkDestroyed();
  if (live_) raw->MakeLive();
  return raw;
}

std::unique_ptr<GameObject> GameObject::Release() {
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it != siblings.end()) {
      self = std::move(*it);
      siblings.erase(it);
    }
    parent_ = nullptr;
  } else if (scene_) {
    self = scene_->ReleaseRoot(this);
    scene_ = nullptr;
  }
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vector3 worldPos = transform_.position();
  float worldRot = transform_.rotationZ();
  Scene* ownScene = scene();
  bool was = live_ && activeInHierarchy();
  std::unique_ptr<GameObject> self = Release();
  if (!self) return;  // a detached root is owned by its creator; attach it with AdoptChild instead
  if (newParent) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    Scene* target = ownScene ? ownScene : SceneManager::ActiveScene();
    if (!target) return;
    scene_ = target;
    target->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    Transform* p = transform_.parent();
    transform_.SetLocalRotationZ(worldRot - (p ? p->rotationZ() : 0));
  }
  bool parentLive = newParent ? newParent->live_ : (scene_ && scene_->IsLive());
  if (parentLive && !live_) {
    MakeLive();
    return;
  }
  bool now = live_ && activeInHierarchy();
  if (was && !now) Deactivate();
  if (!was && now) Activate();
}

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

void GameObject::RunOnDestroy() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunOnDestroy();
  for (size_t i = 0; i < components_.size(); ++i) detail::Lifecycle::TearDown(components_[i].get());
}

}  // namespace engine
