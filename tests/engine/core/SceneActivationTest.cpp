/*
 * Checks that a scene switch tears down the old scene while it is still active and wakes the new
 * one after it has become active. Each scene holds one Recorder that writes its hooks to a shared
 * event list, and both ways of loading must produce the same list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<std::string> events;

// Records each lifecycle call with the scene that is active while it runs.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 protected:
  void Note(const char* what) {
    // Looked up at the moment of the call, so an entry shows on which side of the switch the hook
    // ran.
    Scene* active = SceneManager::ActiveScene();
    events.push_back(gameObject()->name() + "." + what + " in " + (active ? active->name() : "-"));
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

void Build(Scene& s) {
  // The object takes the scene's name, so "A.OnDestroy in A" tells both whose hook ran and which
  // scene was active.
  s.CreateObject(s.name())->AddComponent<Recorder>();
}

TEST(SceneActivationTest, ImmediateAndEndOfFrameLoadsTearDownTheOldSceneBeforeWakingTheNew) {
  const std::vector<std::string> expected = {"A.OnDisable in A", "A.OnDestroy in A", "B.Awake in B",
                                             "B.OnEnable in B", "B.Start in B"};
  struct Case {
    const char* name;
    void (*load)();
  };
  for (Case c : {Case{"now",
                      [] {
                        SceneManager::LoadSceneNow("B");
                        Engine::Frame(0.1f);
                      }},
                 Case{"end of frame", [] {
                        SceneManager::LoadScene("B");
                        Engine::Frame(0.1f);  // activates at the end of this frame
                        Engine::Frame(0.1f);
                      }}}) {
    // Each case gets its own World, so both start from the same state with A active.
    World world;
    SceneManager::RegisterScene("A", Build);
    SceneManager::RegisterScene("B", Build);
    SceneManager::LoadSceneNow("A");
    // Lets A get its Start over with; the clear then leaves just the events of the switch.
    Engine::Frame(0.1f);
    events.clear();
    c.load();
    EXPECT_EQ(events, expected) << c.name;
  }
  events.clear();
}

}  // namespace
}  // namespace engine
