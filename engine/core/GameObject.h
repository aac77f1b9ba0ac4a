#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;
namespace detail {
struct Lifecycle;
}

// A scene object: a transform, components and children. Objects are built "detached" (templates,
// scenes being loaded) and come alive when attached to a live parent or activated scene; only then
// do their components get Awake/OnEnable.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  // A new object that belongs to no scene yet; attach it with SetParent or Scene::AddRoot.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsLive() const { return live_; }
  // Dormant: off screen and left out of every frame's work with everything under it (no
  // Update or LateUpdate calls, not drawn), while staying active, found and counted, such as
  // a gallery's pages far from the one shown. Its owner wakes it before it can be seen.
  void SetDormant(bool dormant) { dormant_ = dormant; }
  bool dormant() const { return dormant_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A new child, alive when this object is.
  GameObject* CreateChild(std::string name);
  // Moves the object under another parent (nullptr: a root of this object's scene). Keeps the local
  // values unless worldPositionStays.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  // Takes ownership of a detached object and attaches it as the last child.
  GameObject* AdoptChild(std::unique_ptr<GameObject> child);
  // "A/B/C" below this object; skips destroyed objects.
  GameObject* Find(std::string_view path) const;
  std::string Path() const;
  Scene* scene() const;
  // Its scene's world; an object not yet in a scene is in the world being run.
  World& world() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    // Layout and drawing ask every object the same few questions many times a frame: the last
    // few answers are remembered (misses too) until a component is added or goes.
    const std::type_info* type = &typeid(T);
    for (const auto& [asked, found] : lookups_)
      if (asked == type) return static_cast<T*>(found);
    T* hit = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
        hit = t;
        break;
      }
    lookups_[nextLookup_] = {type, hit};
    nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kLookups);
    return hit;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (child->IsDestroyed()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs Awake/OnEnable for a detached tree that is now attached to something live.
  void MakeLive();
  void SetPersistent(bool p) { persistent_ = p; }
  bool persistent() const { return persistent_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend struct detail::Lifecycle;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
    CollectInTree<T>(out, includeInactive);
  }
  // Under an object active in the hierarchy, a child is so when it is active itself.
  template <typename T>
  void CollectInTree(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_) {
      T* t;
      if constexpr (std::is_final_v<T>)
        t = ExactlyA<T>(c.get());
      else
        t = dynamic_cast<T*>(c.get());
      if (t && !c->IsDestroyed()) out.push_back(t);
    }
    for (auto& child : children_)
      if (!child->IsDestroyed() && (includeInactive || child->activeSelf_))
        child->CollectInTree<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void Activate();    // became active in hierarchy: Awake/OnEnable as needed
  void Deactivate();  // stopped being active in hierarchy: OnDisable
  void MarkDestroyed();
  void RunOnDestroy();                    // children first
  std::unique_ptr<GameObject> Release();  // detaches from parent or scene
  void SetLiveRecursive(bool live);

  std::string name_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;
  bool persistent_ = false;
  bool dormant_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's latest answers by type, in place (making objects allocates nothing more);
  // forgotten whenever components_ or a component's destroyed mark changes.
  static constexpr int kLookups = 4;
  mutable std::array<std::pair<const std::type_info*, void*>, kLookups> lookups_{};
  mutable uint8_t nextLookup_ = 0;
  void ForgetLookups() const {
    lookups_.fill({nullptr, nullptr});
    nextLookup_ = 0;
  }
};

// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object into the persistent set that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
