/*
 * Runs small object trees through Engine::Frame and checks when component hooks fire, which
 * objects a frame reaches, and how destruction, reparenting and scene loads take effect. Probe
 * writes its hooks to a shared journal whose exact order the tests compare, while Mover counts its
 * calls and can change the tree from inside Update. The fixture gives each test its own World with
 * an active scene called Empty. Hooks such as Start and OnDestroy arrive during a frame, so tests
 * advance at least one frame before looking for them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Shared by all Probes and outlives each World, so SetUp empties it. Entries have the form
// tag:Hook.
std::vector<std::string> journal;

class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  int updates = 0;

 protected:
  void Awake() override { journal.push_back(tag + ":Awake"); }
  void OnEnable() override { journal.push_back(tag + ":OnEnable"); }
  void Start() override { journal.push_back(tag + ":Start"); }
  // Counted rather than journaled, so the exact journal comparisons do not depend on how many
  // frames ran.
  void Update() override { ++updates; }
  void OnDisable() override { journal.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ":OnDestroy"); }
};

class ObjectModelTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  // The World has to exist first, because the scene registration and the active scene belong to
  // the current world.
  void SetUp() override {
    world = std::make_unique<World>();
    journal.clear();
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
  }
  void TearDown() override { world.reset(); }
  // Looks the scene up on each call, since loading a scene replaces the active one. It
  // dereferences the result, so a scene must be loaded.
  Scene& scene() { return *SceneManager::ActiveScene(); }
};

TEST_F(ObjectModelTest, LifecycleOrderAndDeferredDestroy) {
  GameObject* root = scene().CreateObject("Root");
  GameObject* child = root->CreateChild("Child");
  auto* a = root->AddComponent<Probe>("root");
  child->AddComponent<Probe>("child");
  // Awake and OnEnable run inside AddComponent on a live object. Start is absent because it waits
  // for the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake",
                                               "child:OnEnable"}));
  Engine::Frame(1 / 60.0f);
  EXPECT_EQ(a->updates, 1);
  Ref<Probe> ref(a);
  journal.clear();
  Destroy(root);
  EXPECT_FALSE(ref);  // turns null at once
  // Reaching through it is a checked error, not a null dereference.
  EXPECT_DEATH((void)ref->updates, "A handle to a destroyed object was used");
  EXPECT_EQ(SceneManager::FindByPath("Root"), nullptr);
  EXPECT_TRUE(journal.empty());  // hooks run at the end of the frame
  Engine::Frame(1 / 60.0f);
  // The child is torn down before its parent, and each component is disabled before it is
  // destroyed.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy",
                                               "root:OnDisable", "root:OnDestroy"}));
  EXPECT_TRUE(scene().roots().empty());
}

class Plain : public Component {
  ENGINE_COMPONENT(Plain)
};

// Components without per-frame work leave the frame's calls; one with work stays in them, and
// lookups by type follow components coming and going.
TEST_F(ObjectModelTest, FramesCallOnlyComponentsWithWorkAndLookupsFollowChanges) {
  GameObject* o = scene().CreateObject("Mixed");
  auto* plain = o->AddComponent<Plain>();
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);  // a miss is remembered too
  auto* probe = o->AddComponent<Probe>("p");
  EXPECT_EQ(o->GetComponent<Probe>(), probe);
  // Asking for the base type matches any component and gives the first one added, so once plain is
  // destroyed the same lookup yields probe.
  EXPECT_EQ(o->GetComponent<Component>(), plain);
  for (int i = 0; i < 3; ++i) Engine::Frame(1 / 60.0f);
  EXPECT_EQ(probe->updates, 3);
  Destroy(plain);
  EXPECT_EQ(o->GetComponent<Plain>(), nullptr);  // at once, not at the end of the frame
  EXPECT_EQ(o->GetComponent<Component>(), probe);
  Engine::Frame(1 / 60.0f);
  EXPECT_EQ(probe->updates, 4);
  probe->SetEnabled(false);
  Engine::Frame(1 / 60.0f);
  probe->SetEnabled(true);
  Engine::Frame(1 / 60.0f);
  // Three frames, one after plain went and one after re-enabling make 5; the frame spent disabled
  // adds nothing.
  EXPECT_EQ(probe->updates, 5);
}

// On an inactive object even Awake is held back. Activation runs Awake and OnEnable, and the next
// frame runs Start.
TEST_F(ObjectModelTest, InactiveObjectsWakeWhenActivated) {
  GameObject* o = scene().CreateObject("Sleeper");
  o->SetActive(false);
  o->AddComponent<Probe>("s");
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  Engine::Frame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start"}));
}

// A detached object belongs to its unique_ptr and to no scene, so its components stay asleep.
// AdoptChild takes over ownership and wakes them at once, without a frame.
TEST_F(ObjectModelTest, DetachedTemplateWakesWhenAttached) {
  auto detached = GameObject::CreateDetached("Template");
  detached->AddComponent<Probe>("t");
  EXPECT_TRUE(journal.empty());
  GameObject* parent = scene().CreateObject("Parent");
  parent->AdoptChild(std::move(detached));
  EXPECT_EQ(journal, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
  EXPECT_NE(SceneManager::FindByPath("Parent/Template"), nullptr);
}

TEST_F(ObjectModelTest, WorldTransformFollowsParent) {
  GameObject* parent = scene().CreateObject("P");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotationZ(90);
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = parent->CreateChild("C");
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90
  // degrees to (0, 2), and moves by (10, 0) to (10, 2).
  Vector3 w = child->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // The inverse path: (10, -4) less the parent's position is (0, -4), turned back 90 degrees it is
  // (-4, 0), and halved it is (-2, 0).
  child->transform().SetPosition({10, -4, 0});
  EXPECT_NEAR(child->transform().localPosition().x, -2, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-5);
}

TEST_F(ObjectModelTest, PersistentObjectsSurviveSceneLoads) {
  GameObject* keep = scene().CreateObject("Keep");
  keep->AddComponent<Probe>("k");
  DontDestroyOnLoad(keep);
  scene().CreateObject("Gone")->AddComponent<Probe>("g");
  SceneManager::RegisterScene("Next", [](Scene& s) { s.CreateObject("New"); });
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  // LoadScene only queues the switch; this frame carries it out, destroying Gone while Keep stays
  // findable by path.
  Engine::Frame(0.1f);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Next");
  EXPECT_NE(SceneManager::FindByPath("Keep"), nullptr);
  EXPECT_EQ(SceneManager::FindByPath("Gone"), nullptr);
  EXPECT_NE(SceneManager::FindByPath("New"), nullptr);
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

// Changes the tree from its own Update: what it does is chosen per test case.
class Mover : public Component {
  ENGINE_COMPONENT(Mover)
 public:
  std::function<void(Mover&)> onUpdate;
  int updates = 0, lateUpdates = 0;
  int* alsoCount = nullptr;  // outlives the object, for a test that destroys it

 protected:
  void Update() override {
    ++updates;
    if (alsoCount) ++*alsoCount;
    // Taking the function out of the member first makes the change happen once, and the local copy
    // keeps the callable alive while it rearranges the tree.
    if (auto fn = std::exchange(onUpdate, nullptr)) fn(*this);
  }
  void LateUpdate() override { ++lateUpdates; }
};

// Whatever a callback does to the tree, every live object is called once a frame: none twice, none
// skipped, a new one from its first Start on.
TEST_F(ObjectModelTest, ChangesMadeDuringUpdateNeitherRepeatNorSkipAnObject) {
  struct Case {
    const char* what;
    std::function<void(Mover&, GameObject& next)> change;
    int nextUpdates;  // what the object after the changing one gets this frame
  };
  // B makes each change while C, the next root, is still waiting for its Update. C must get that
  // Update exactly once wherever it ends up, or not at all if it was destroyed.
  const Case cases[] = {
      {"moves itself to the persistent set",
       [](Mover& m, GameObject&) { DontDestroyOnLoad(m.gameObject()); }, 1},
      {"moves itself under the next object",
       [](Mover& m, GameObject& next) { m.gameObject()->SetParent(&next); }, 1},
      {"moves the next object under itself",
       [](Mover& m, GameObject& next) { next.SetParent(m.gameObject()); }, 1},
      {"destroys the next object", [](Mover&, GameObject& next) { Destroy(&next); }, 0},
      {"creates a root with a component",
       [](Mover& m, GameObject&) {
         m.gameObject()->scene()->CreateObject("New")->AddComponent<Mover>();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneManager::LoadSceneNow("Empty");
    std::vector<Mover*> movers;
    for (const char* name : {"A", "B", "C"}) {
      GameObject* o = scene().CreateObject(name);
      movers.push_back(o->AddComponent<Mover>());
    }
    Engine::Frame(0.1f);  // Start
    GameObject& next = *movers[2]->gameObject();
    int nextCount = movers[2]->updates;
    // Starts at C's count of 1 and is bumped alongside it, so the total can still be read after C
    // has been freed.
    movers[2]->alsoCount = &nextCount;
    // Captures c and next by reference, which holds because the function is used up by the frame
    // just below.
    movers[1]->onUpdate = [&](Mover& m) { c.change(m, next); };
    Engine::Frame(0.1f);
    EXPECT_EQ(movers[0]->updates, 2);
    EXPECT_EQ(movers[1]->updates, 2);
    EXPECT_EQ(movers[1]->lateUpdates, 2);
    EXPECT_EQ(nextCount, 1 + c.nextUpdates);
    Engine::Frame(0.1f);
    EXPECT_EQ(movers[1]->updates, 3);
    // A destroyed object is freed at the end of its frame: only the counter it left is read.
    EXPECT_EQ(nextCount, c.nextUpdates ? 3 : 1);
    auto all = SceneManager::FindObjectsOfType<Mover>();
    // Equal counts mean that no Mover, the newly created one included, got an Update without its
    // LateUpdate or the reverse.
    for (Mover* m : all) EXPECT_EQ(m->updates - m->lateUpdates, 0) << m->gameObject()->Path();
    // The persistent set outlives the scene; empty it for the next case.
    for (auto& root : SceneManager::PersistentScene().roots()) Destroy(root.get());
    Engine::Frame(0.1f);
  }
}

// Without allowSceneActivation the load stops at 0.9 and the old scene stays active however many
// frames pass. Setting the flag lets the next frame finish the switch.
TEST_F(ObjectModelTest, BackgroundLoadHoldsAtNinetyPercent) {
  SceneManager::RegisterScene("Next", [](Scene& s) { s.CreateObject("New"); });
  auto op = SceneManager::LoadSceneAsync("Next");
  ASSERT_TRUE(op);
  for (int i = 0; i < 5; ++i) Engine::Frame(0.1f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Empty");
  op->allowSceneActivation = true;
  Engine::Frame(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Next");
}

}  // namespace
}  // namespace engine
