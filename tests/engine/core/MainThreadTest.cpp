#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A slow worker's result still lands in the frame during which it finishes, so driver runs repeat.
TEST(MainThreadTest, AFixedTimeFrameWaitsForRunningWorkToPost) {
  World world;
  bool delivered = false;
  std::thread worker([work = MainThread::Work(), &delivered] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // stands for a slow read
    MainThread::Post([&delivered] { delivered = true; });
  });
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(delivered);
  worker.join();
}

// A worker that never ends costs one bounded wait and one log line, not a stall every frame; once
// it has ended, the next work is waited for again.
TEST(MainThreadTest, AHungWorkerIsWaitedForOnce) {
  World world;
  std::optional<MainThread::Work> hung(std::in_place);
  EXPECT_FALSE(MainThread::WaitForWork(0.01));
  EXPECT_FALSE(MainThread::WaitForWork(10));  // returns at once
  auto lines = TakeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Background work still running after 0.01 s; frames go on without it");
  hung.reset();
  EXPECT_TRUE(MainThread::WaitForWork(0.01));

  bool delivered = false;
  std::thread worker([work = MainThread::Work(), &delivered] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MainThread::Post([&delivered] { delivered = true; });
  });
  EXPECT_TRUE(MainThread::WaitForWork(2));
  MainThread::RunPending();
  EXPECT_TRUE(delivered);
  worker.join();
}

}  // namespace
}  // namespace engine
