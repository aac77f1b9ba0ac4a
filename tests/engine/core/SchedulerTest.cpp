/*
 * Checks how coroutines and delayed calls advance with Engine::Frame, and how they end with their
 * owner. Routines are started on a component, run at once to their first wait, and are resumed by
 * later frames as each wait is met. The components here record frame numbers or counts, which the
 * tests compare with the frame in which each wait should end. Most tests step 0.1 s at a time
 * through Frames, so game time follows directly from the number of frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Stepper : public Component {
  ENGINE_COMPONENT(Stepper)
 public:
  std::vector<int> frames;  // frame numbers at which the routine passed each wait
  bool flag = false;
  Routine Run() {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await WaitForSeconds{0.5f};
    frames.push_back(Time::frameCount());
    // The condition reads a member through this, so it relies on the routine ending no later than
    // its component.
    co_await WaitUntil{[this] { return flag; }};
    frames.push_back(Time::frameCount());
    co_await EndOfFrame{};
    frames.push_back(Time::frameCount());
  }
};

class Thrower : public Component {
  ENGINE_COMPONENT(Thrower)
 public:
  int passes = 0;
  // Makes one pass per frame and then throws, so with 0 it throws inside StartCoroutine itself.
  Routine FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++passes;
      co_await NextFrame{};
    }
    throw std::runtime_error("out of pieces");
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    world = std::make_unique<World>();
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
    object = SceneManager::ActiveScene()->CreateObject("O");
    stepper = object->AddComponent<Stepper>();
  }
  void TearDown() override { world.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(0.1f);
  }
  GameObject* object = nullptr;
  Stepper* stepper = nullptr;
};

TEST_F(SchedulerTest, RoutineWaitsInFrames) {
  stepper->StartCoroutine(stepper->Run());
  EXPECT_EQ(stepper->frames, std::vector<int>{0});  // runs up to the first wait at once
  Frames(1);
  EXPECT_EQ(stepper->frames, (std::vector<int>{0, 1}));
  // The 0.5 s wait began in frame 1 at 0.1 s, so it is due at 0.6 s, which is frame 6; these four
  // frames reach only 0.5 s.
  Frames(4);  // 0.4 s later: not yet
  EXPECT_EQ(stepper->frames.size(), 2u);
  Frames(1);
  EXPECT_EQ(stepper->frames.back(), 6);
  Frames(3);
  EXPECT_EQ(stepper->frames.size(), 3u);
  stepper->flag = true;
  Frames(1);
  EXPECT_EQ(stepper->frames, (std::vector<int>{0, 1, 6, 10, 10}));  // end of the same frame
}

// Deactivating the object ends the routine for good: reactivating does not resume it, so only the
// entry from before the first wait remains.
TEST_F(SchedulerTest, RoutineStopsWithItsObject) {
  stepper->StartCoroutine(stepper->Run());
  object->SetActive(false);
  object->SetActive(true);
  Frames(10);
  EXPECT_EQ(stepper->frames, std::vector<int>{0});
}

TEST_F(SchedulerTest, DelayedCallsByNameCancelAndDieWithOwner) {
  int a = 0, b = 0, r = 0;
  stepper->Invoke("A", 0.25f, [&] { ++a; });
  stepper->Invoke("B", 0.25f, [&] { ++b; });
  stepper->InvokeRepeating("R", 0.1f, 0.2f, [&] { ++r; });
  EXPECT_TRUE(stepper->IsInvoking("B"));
  stepper->CancelInvoke("B");
  EXPECT_FALSE(stepper->IsInvoking("B"));
  // Two frames reach 0.2 s, short of the 0.25 s delay; the third reaches 0.3 s and fires A.
  Frames(2);
  EXPECT_EQ(a, 0);
  Frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(r, 2);  // at 0.1 and 0.3
  Destroy(object);
  // R would have been due again at 0.5 and 0.7 s, both within these frames, had its owner lived.
  Frames(5);
  EXPECT_EQ(r, 2);
}

class Waiter : public Component {
  ENGINE_COMPONENT(Waiter)
 public:
  int passed = 0;
  int rang = 0, knocked = 0;
  void Ring() { ++rang; }
  void Knock() { ++knocked; }
  Routine WaitTwice(float seconds) {
    co_await WaitForSeconds{seconds};
    ++passed;
    co_await WaitForSeconds{seconds};
    ++passed;
  }
};

// The same wait lasts the same number of frames at any game time, hours in included.
TEST_F(SchedulerTest, AWaitLastsTheSameFramesWheneverItStarts) {
  const float dt = 1.0f / 60.0f;
  for (double start : {0.0, 5.0, 10.0, 15.0, 3600.0, 10800.0, 86400.0}) {
    SCOPED_TRACE(start);
    Time::time() = start;
    auto* waiter = object->AddComponent<Waiter>();
    int delayed = 0;
    waiter->Invoke("Later", 0.05f, [&] { ++delayed; });
    waiter->StartCoroutine(waiter->WaitTwice(0.05f));
    std::vector<int> at;  // frames after the start at which each wait ended
    // 0.05 s is three frames of 1/60 s, so the delayed call and the first wait end in frame 3 and
    // the second wait in frame 6. Two spare frames would expose a late or repeated one.
    for (int frame = 1; frame <= 8; ++frame) {
      int before = waiter->passed + delayed;
      Engine::Frame(dt);
      for (int i = before; i < waiter->passed + delayed; ++i) at.push_back(frame);
    }
    EXPECT_EQ(at, (std::vector<int>{3, 3, 6}));
    Destroy(waiter);
    Engine::Frame(dt);
  }
}

// A delayed call named by its method: cancelled and asked after by the same method, never mixed
// up with another method or a text name.
TEST_F(SchedulerTest, DelayedCallsNamedByTheirMethod) {
  auto* w = object->AddComponent<Waiter>();
  w->Invoke(&Waiter::Ring, 0.15f);
  w->InvokeRepeating(&Waiter::Knock, 0.1f, 0.1f);
  w->Invoke("Ring", 0.15f, [w] { w->rang += 10; });
  EXPECT_TRUE(w->IsInvoking(&Waiter::Ring));
  w->CancelInvoke(&Waiter::Ring);
  EXPECT_FALSE(w->IsInvoking(&Waiter::Ring));
  EXPECT_TRUE(w->IsInvoking(&Waiter::Knock));
  EXPECT_TRUE(w->IsInvoking("Ring"));
  Frames(3);
  // Exactly 10 means that the text-named call ran and the cancelled method call, which would have
  // added 1, did not.
  EXPECT_EQ(w->rang, 10);
  EXPECT_EQ(w->knocked, 3);
}

TEST_F(SchedulerTest, AThrowingRoutineEndsAloneAndIsLoggedWithItsOwner) {
  SetLogToStderr(false);
  TakeLogLines();
  auto* thrower = object->AddComponent<Thrower>();
  EXPECT_EQ(thrower->StartCoroutine(thrower->FailAfter(0)), 0u);  // throws before its first wait
  uint64_t later = thrower->StartCoroutine(thrower->FailAfter(2));
  EXPECT_NE(later, 0u);
  stepper->StartCoroutine(stepper->Run());
  EXPECT_NO_THROW(Frames(8));
  // The first pass runs inside StartCoroutine and the second in the next frame; the frame after
  // that throws. FailAfter(0) adds none.
  EXPECT_EQ(thrower->passes, 2);
  EXPECT_GE(stepper->frames.size(), 3u);  // the other routine goes on
  std::vector<std::string> lines = TakeLogLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines)
    EXPECT_EQ(line, "Routine of Thrower on \"O\" stopped by an error: out of pieces");
  SetLogToStderr(true);
}

}  // namespace
}  // namespace engine
