#pragma once
#include <functional>
#include <memory>

namespace engine {

// Work that must wait for a later frame, and results of work done on another thread (today only the
// remote-configuration fetch has one), come back through here: each world has its own queue, and
// its frames run what was posted into it on the main thread, after routines. A worker posts
// through the Work it was given when it started, so its result lands in the world that asked for
// it, or nowhere once that world has ended.
class MainThread {
 public:
  MainThread() = delete;
  // Main thread only: queues into the current world.
  static void Post(std::function<void()> fn);
  // Runs everything posted so far into the current world, in order. Work posted while it runs
  // waits for the next call.
  static void RunPending();

  struct Queue;

  // Held by work running off the main thread for as long as it may still post; take it on the main
  // thread before the work starts and let it go after the last Post. With a fixed frame time the
  // frame waits for these, so a driver run delivers each result in the same frame every time.
  class Work {
   public:
    Work();
    ~Work();
    Work(Work&& other) noexcept = default;
    Work& operator=(Work&&) = delete;
    Work(const Work&) = delete;

    // Any thread: queues into the world this work was started in. Dropped (and freed on the
    // calling thread) when that world has ended.
    void Post(std::function<void()> fn) const;

   private:
    std::shared_ptr<Queue> queue_;
  };
  // Blocks until no Work of the current world is held or `maxSeconds` of real time have passed;
  // false (and one log line) when it gave up. After giving up it does not wait again until all
  // work has ended, so a hung worker costs one wait, not one per frame.
  static bool WaitForWork(double maxSeconds);
};

}  // namespace engine
