#pragma once
#include <functional>

namespace engine {

// Work that must wait for a later frame, and results of work done on another thread (today only the
// remote-configuration fetch has one), come back through here: Post from any thread, and the frame
// runs what was posted on the main thread, after routines.
class MainThread {
 public:
  MainThread() = delete;
  static void Post(std::function<void()> fn);
  // Runs everything posted so far, in order. Work posted while it runs waits for the next call.
  static void RunPending();
  // Drops what is queued (tests).
  static void Clear();

  // Held by work running off the main thread for as long as it may still post; take it on the main
  // thread before the work starts and let it go after the last Post. With a fixed frame time the
  // frame waits for these, so a driver run delivers each result in the same frame every time.
  class Work {
   public:
    Work();
    ~Work();
    Work(Work&& other) noexcept;
    Work& operator=(Work&&) = delete;
    Work(const Work&) = delete;

   private:
    bool held_ = true;
  };
  // Blocks until no Work is held or `maxSeconds` of real time have passed; false (and one log line)
  // when it gave up. After giving up it does not wait again until all work has ended, so a hung
  // worker costs one wait, not one per frame.
  static bool WaitForWork(double maxSeconds);
};

}  // namespace engine
