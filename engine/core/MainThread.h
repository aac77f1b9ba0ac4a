#pragma once
#include <functional>

namespace engine {

// Results of work done on other threads (downloads, remote configuration) come back through here:
// Post from any thread, and the frame runs what was posted on the main thread, after routines.
class MainThread {
 public:
  MainThread() = delete;
  static void Post(std::function<void()> fn);
  // Runs everything posted so far, in order. Work posted while it runs waits for the next call.
  static void RunPending();
  // Drops what is queued (tests).
  static void Clear();
};

}  // namespace engine
