#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {
struct Lifecycle;
}

// A scene owns its root objects.
class Scene {
 public:
  explicit Scene(std::string name, std::any handoff = {})
      : name_(std::move(name)), handoff_(std::move(handoff)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  // The world this scene was made in and runs in: its objects' time, input, routines and tweens.
  World& world() const { return world_; }
  // What the code that asked for this scene handed it (the game's chosen round, say); empty when
  // nothing was. Set before the scene is built, so its builder can read it too.
  const std::any& handoff() const { return handoff_; }
  // A new root object, alive when the scene is.
  GameObject* CreateObject(std::string name);
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  bool IsLive() const { return live_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend struct detail::Lifecycle;
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  void MakeLive();
  void DestroyAll();  // OnDisable/OnDestroy for every object, then frees them

  std::string name_;
  World& world_ = World::Current();
  std::any handoff_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load started in the background. Progress stops at 0.9 until activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = false;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::any handoff_;
  float progress_ = 0;
  bool done_ = false;
  std::unique_ptr<Scene> built_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> SceneNames();

  static Scene* ActiveScene();
  static Scene& PersistentScene();

  // Every load may hand the new scene a value (Scene::handoff); a refused load drops it.
  // Replaces the active scene at the end of this frame. False (one log line) for an unknown name.
  static bool LoadScene(const std::string& name, std::any handoff = {});
  // Builds the scene in the background; it replaces the active one at the end of the first frame in
  // which activation is allowed. nullptr (one log line) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        std::any handoff = {});
  // Builds and activates at once (start-up, tests); the same activation as the other loads.
  static bool LoadSceneNow(const std::string& name, std::any handoff = {});

  // Frame end: builds pending scenes and applies an allowed activation.
  static void ProcessEndOfFrame();
  // Frees objects destroyed during the frame (children first) in every scene.
  static void FreeDestroyed();

  // Every object of the active scene, then the persistent ones, in hierarchy order.
  static void ForEachObject(const std::function<void(GameObject&)>& fn,
                            bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachRoot([&](GameObject& root) {
      auto found = root.GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    });
    return out;
  }
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  static GameObject* FindByPath(std::string_view path);
  static void ForEachRoot(const std::function<void(GameObject&)>& fn);

  // Drops every scene, the persistent objects and the registry's pending loads (tests).
  static void Reset();

  // Called after a new scene has become active and the old one is gone (saving what is pending,
  // letting go of the old scene's pictures). May be empty.
  static std::function<void()>& sceneChangedHook();

 private:
  // Both kinds of load end here. Order: the old scene's OnDisable and OnDestroy (while it is still
  // the active scene), then the new scene is active and its objects get Awake and OnEnable; Start
  // runs before the next Update.
  static void Activate(std::unique_ptr<Scene> next);
};

}  // namespace engine
