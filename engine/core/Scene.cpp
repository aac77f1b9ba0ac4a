/*
 * Scenes own their root objects, and the scene manager decides which scene is active. A load is
 * queued as an operation, built by ProcessEndOfFrame, and swapped in by Activate once it is
 * allowed; LoadSceneNow skips the queue. Builders, scenes and pending loads sit in one registry
 * per world. The object members at the end move ownership between a scene's root list and a
 * parent's child list, and wake or put to sleep what changed state on the way.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Pending.h"
#include "engine/core/World.h"

namespace engine {

// Frees the remaining roots without running the teardown callbacks; DestroyAll is the path that
// runs them.
Scene::~Scene() {
  roots_.clear();
}

GameObject* Scene::CreateObject(std::string name) {
  return AddRoot(GameObject::CreateDetached(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->parent_ = nullptr;
  raw->scene_ = this;
  roots_.push_back(std::move(object));
  // The object is already in the root list, so its wake-up code can find it there. In a scene that
  // is not live yet it waits for Scene::MakeLive.
  if (live_) raw->MakeLive();
  return raw;
}

// Gives null when the object is not a root of this scene. The object's scene_ is left as it was;
// the caller resets it.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::MakeLive() {
  live_ = true;
  // Waking an object may add roots, so the loop goes by index rather than by iterator.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->MakeLive();
}

void Scene::DestroyAll() {
  // All roots are marked before the first callback, so a Destroy call on one of them from an
  // OnDestroy does nothing.
  for (auto& root : roots_) root->MarkDestroyed();
  for (size_t i = 0; i < roots_.size(); ++i) {
    GameObject* root = roots_[i].get();
    if (root->IsLive()) root->RunOnDestroy();
  }
  // Destroy requests made for objects of this scene are moot now; drop them before freeing.
  std::erase_if(detail::PendingObjectDestroys(),
                [this](GameObject* o) { return o->scene() == this; });
  // Both lists hold plain pointers that would dangle once the roots are cleared, and this test
  // itself reads the component's object, so it has to come first.
  std::erase_if(detail::PendingComponentDestroys(),
                [this](Component* c) { return c->gameObject()->scene() == this; });
  roots_.clear();
  live_ = false;
}

namespace {
struct Registry {
  // The scenes end first when their world does.
  Registry() {
    // Reset runs OnDestroy, which may queue further destroys; the FreeDestroyed after it works
    // those off.
    World::Current().AtEnd([] {
      SceneManager::Reset();
      SceneManager::FreeDestroyed();
    });
  }
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  std::function<void()> sceneChangedHook;
};
Registry& R() {
  return World::Current().Get<Registry>();
}
// The lookup throws for an unknown name, so callers check IsRegistered first. The scene is not
// live while its builder runs, so what the builder creates wakes only in Activate.
std::unique_ptr<Scene> Build(const std::string& name, std::any handoff) {
  auto scene = std::make_unique<Scene>(name, std::move(handoff));
  R().builders.at(name)(*scene);
  return scene;
}

}  // namespace

// The old scene goes while it is still the active one, so its OnDestroy sees its own scene and none
// of the next.
void SceneManager::Activate(std::unique_ptr<Scene> next) {
  Registry& r = R();
  if (r.active) r.active->DestroyAll();
  // The old scene is empty by now and is freed here. MakeLive follows, so wake-up code that asks
  // for the active scene gets the new one.
  r.active = std::move(next);
  r.active->MakeLive();
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  R().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return R().builders.count(name) > 0;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (auto& [name, _] : R().builders) names.push_back(name);
  return names;
}

Scene* SceneManager::ActiveScene() {
  return R().active.get();
}

Scene& SceneManager::PersistentScene() {
  auto& p = R().persistent;
  if (!p) {
    p = std::make_unique<Scene>("DontDestroyOnLoad");
    // This scene never passes through Activate, so it is marked live by hand.
    p->live_ = true;
  }
  return *p;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             std::any handoff) {
  if (!IsRegistered(name)) {
    Log("Scene \"" + name + "\" is not in the build; load refused");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->handoff_ = std::move(handoff);
  // The queue and the caller share the operation: the caller sets allowSceneActivation on it, and
  // ProcessEndOfFrame reads it.
  R().pending.push_back(op);
  return op;
}

bool SceneManager::LoadScene(const std::string& name, std::any handoff) {
  auto op = LoadSceneAsync(name, std::move(handoff));
  if (!op) return false;
  op->allowSceneActivation = true;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::any handoff) {
  if (!IsRegistered(name)) {
    Log("Scene \"" + name + "\" is not in the build; load refused");
    return false;
  }
  // The new scene is built completely before Activate tears down the old one. Loads already queued
  // stay queued.
  Activate(Build(name, std::move(handoff)));
  if (auto& hook = R().sceneChangedHook) hook();
  return true;
}

void SceneManager::ProcessEndOfFrame() {
  auto& pending = R().pending;
  for (auto& op : pending) {
    if (!op->built_) {
      // Loads are built even if their activation is not allowed yet; they then rest at 0.9.
      op->built_ = Build(op->sceneName_, std::move(op->handoff_));
      op->progress_ = 0.9f;
    }
  }
  // One activation per frame, in request order.
  if (!pending.empty() && pending.front()->allowSceneActivation && pending.front()->built_) {
    auto op = pending.front();
    // Taken off the queue before Activate, since callbacks there may request another load and
    // change the list.
    pending.erase(pending.begin());
    Activate(std::move(op->built_));
    op->progress_ = 1.0f;
    op->done_ = true;
    if (auto& hook = R().sceneChangedHook) hook();
  }
}

void SceneManager::ForEachRoot(const std::function<void(GameObject&)>& fn) {
  auto visit = [&](Scene* s) {
    if (!s) return;
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!s->roots_[i]->IsDestroyed()) fn(*s->roots_[i]);
  };
  visit(R().active.get());
  visit(R().persistent.get());
}

void SceneManager::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.IsDestroyed() || (!includeInactive && !o.activeSelf())) return;
    fn(o);
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
  };
  ForEachRoot(walk);
}

// For "Menu/Panel/Title" the root must be named "Menu" and "Panel/Title" is looked up under it. If
// that fails, another root of the same name gets its turn; the active scene's roots come before
// the persistent ones.
GameObject* SceneManager::FindByPath(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject& root) {
    if (found || root.name() != first) return;
    found = slash == std::string_view::npos ? &root : root.Find(path.substr(slash + 1));
  });
  return found;
}

std::function<void()>& SceneManager::sceneChangedHook() {
  return R().sceneChangedHook;
}

// Registered builders and the scene-changed hook survive a reset.
void SceneManager::Reset() {
  auto& r = R();
  r.pending.clear();
  if (r.active) r.active->DestroyAll();
  r.active.reset();
  if (r.persistent) r.persistent->DestroyAll();
  r.persistent.reset();
  detail::PendingStarts().clear();
}

// ---- Moving an object between a scene's roots and a parent ----
// The object's own members, defined with the scene whose root list they change: the scene's header
// includes the object's, so the object's file cannot include the scene's.

World& GameObject::world() const {
  Scene* s = scene();
  return s ? s->world() : World::Current();
}

// Hands ownership to the caller and runs no callbacks. An object with neither parent nor scene
// gives null, as nothing here owns it.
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
  // World position, rotation, scene and active state are read before Release, because they depend
  // on the links it cuts.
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
    // Local rotation is what remains after the parent's: a world rotation of 90 under a parent at
    // 30 becomes 60.
    transform_.SetLocalRotationZ(worldRot - (p ? p->rotationZ() : 0));
  }
  bool parentLive = newParent ? newParent->live_ : (scene_ && scene_->IsLive());
  // A tree that is new to a live place is woken as a whole, so the comparison below is skipped.
  if (parentLive && !live_) {
    MakeLive();
    return;
  }
  bool now = live_ && activeInHierarchy();
  // Callbacks run only if the state flipped: an active object moved under an inactive parent is
  // deactivated, while a move between two active parents triggers neither call.
  if (was && !now) Deactivate();
  if (!was && now) Activate();
}

}  // namespace engine
