#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeepLinks.h"
#include "engine/services/RemoteConfig.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "tests/support/DriverProcess.h"

namespace engine {
namespace {

class Busy : public Component {
  ENGINE_COMPONENT(Busy)
 public:
  float value = 0;
  int ticks = 0;
  Routine Forever() {
    // Has no end of its own, so the routine is still running when its World goes.
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  }

 protected:
  void Start() override {
    StartCoroutine(Forever());
    InvokeRepeating("Tick", 0.1f, 0.1f, [this] { ++ticks; });
    // Set to last far longer than the five frames run below, so that a tween is still active when
    // the World ends.
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 10);
  }
};

TEST(WorldTest, ASecondWorldSeesNothingOfTheFirstAndTheOuterWorldComesBack) {
  const int outerFrame = Time::frameCount();
  {
    World first;
    SceneManager::RegisterScene("Busy",
                                [](Scene& s) { s.CreateObject("B")->AddComponent<Busy>(); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Busy"));
    DontDestroyOnLoad(SceneManager::ActiveScene()->CreateObject("Kept"));
    Engine::inputHook() = [] { Input::ProcessFrame(); };
    Engine::tweenHook() = [](float dt, float unscaled) { Tweens::Advance(dt, unscaled); };
    Input::multiTouchEnabled() = false;
    for (int i = 0; i < 5; ++i) Engine::Frame(0.1f);
    Input::QueuePointer(Input::PointerPhase::kDown, {10, 10}, 0, false);
    SceneManager::LoadScene("Busy");  // left pending
    Application::Quit();
    ASSERT_GT(Tweens::Manager().ActiveCount(), 0u);
    ASSERT_GT(SceneManager::FindObjectOfType<Busy>()->ticks, 0);
  }
  {
    World second;
    EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
    EXPECT_FALSE(SceneManager::IsRegistered("Busy"));
    EXPECT_EQ(SceneManager::FindByPath("Kept"), nullptr);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(Engine::inputHook());
    EXPECT_FALSE(Engine::tweenHook());
    EXPECT_TRUE(Input::multiTouchEnabled());
    Input::ProcessFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));  // the first world's queued press is gone
    Engine::Frame(0.1f);                     // nothing pending to activate, nothing to run
    EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
  }
  EXPECT_EQ(Time::frameCount(), outerFrame);
  EXPECT_FALSE(Application::QuitRequested());
}

TEST(WorldTest, AWorldEndedOutOfOrderLeavesTheOthersWhole) {
  const int outerFrame = Time::frameCount();
  auto first = std::make_unique<World>();
  Engine::Frame(0.1f);
  auto second = std::make_unique<World>();
  SceneManager::RegisterScene("Second", [](Scene&) {});
  first.reset();  // wrong order: logged, and the second world stays current
  EXPECT_TRUE(SceneManager::IsRegistered("Second"));
  EXPECT_EQ(Time::frameCount(), 0);
  second.reset();
  EXPECT_FALSE(SceneManager::IsRegistered("Second"));
  EXPECT_EQ(Time::frameCount(), outerFrame);  // the values before the first world, not its own
}

// Two runs one after the other in one process, with nothing set back by hand in between: the
// second sees none of the switches, values, links, lines or queued work of the first.
TEST(WorldTest, WhatOneWorldKeepsTheNextDoesNotSee) {
  testsupport::TempDir dir;
  int delivered = 0, posted = 0;
  {
    World first;
    SetPersistentDataPath(dir.path());
    Analytics::LogEvent("PuzzleStarted", {{"puzzle", 3}});
    DeepLinks::Deliver("numbloom://puzzle/3");
    AdsMediation::SetSdkKey("key");
    AdsMediation::InitializeSdk();
    MainThread::Post([&] { ++posted; });
    Input::multiTouchEnabled() = false;
    Input::dragThreshold() = 40;
    Camera::screenWidth() = 800;
    Camera::screenHeight() = 600;
    Prefs::SetInt("Coins", 7);
    RemoteConfig::SetDefaults({{"coins", RemoteConfig::Value(int64_t{200})}});
    Localization::LoadTermsFromString(
        R"({"languages": ["English"], "terms": {"A": {"English": "a"}}})");
    Log("a line of the first world");
  }
  World second;
  SetPersistentDataPath(dir.path());  // the data folder, too, is each world's own to set
  EXPECT_TRUE(Analytics::TakeRecorded().empty());
  EXPECT_EQ(Analytics::QueuedCount(), 1u);  // the saved queue is the next run's to send
  Subscription s = DeepLinks::OnLinkReceived().Subscribe([&](const std::string&) { ++delivered; });
  DeepLinks::Poll();
  EXPECT_EQ(delivered, 0);
  EXPECT_FALSE(AdsMediation::started());
  EXPECT_FALSE(AdsMediation::hasKey());
  EXPECT_TRUE(Input::multiTouchEnabled());
  EXPECT_EQ(Input::dragThreshold(), 10);
  EXPECT_EQ(Camera::screenWidth(), Camera::kDefaultScreenWidth);
  EXPECT_EQ(Camera::screenHeight(), Camera::kDefaultScreenHeight);
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  EXPECT_TRUE(RemoteConfig::Defaults().empty());
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 0);
  EXPECT_TRUE(Localization::Languages().empty());
  EXPECT_TRUE(TakeLogLines().empty());
  Engine::Frame(0.1f);
  EXPECT_EQ(posted, 0);
}

// A worker posts into the world that started it. Once that world has ended its result is dropped,
// not run in whichever world is current by then.
TEST(WorldTest, AWorkersLatePostIntoAnEndedWorldIsDropped) {
  std::promise<void> firstEnded;
  std::thread worker;
  bool ran = false;
  {
    World first;
    worker = std::thread([work = MainThread::Work(), ended = firstEnded.get_future(), &ran] {
      ended.wait();
      work.Post([&ran] { ran = true; });
    });
  }
  World second;
  firstEnded.set_value();
  worker.join();
  Engine::Frame(0.1f);
  MainThread::RunPending();
  EXPECT_FALSE(ran);

  // The same worker in the world that is still running delivers.
  std::thread next([work = MainThread::Work(), &ran] { work.Post([&ran] { ran = true; }); });
  next.join();
  Engine::Frame(0.1f);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
