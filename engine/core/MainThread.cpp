#include "engine/core/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The lock is real: the remote-configuration fetch runs on its own worker thread, which holds a
// Work and posts its result from there. Everything else here runs on the main thread.
struct Shared {
  std::mutex m;
  std::condition_variable workEnded;
  std::vector<std::function<void()>> queue;
  int working = 0;
  bool gaveUp = false;
};
Shared& S() {
  static Shared s;
  return s;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(S().m);
  S().queue.push_back(std::move(fn));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(S().m);
    due.swap(S().queue);
  }
  for (auto& fn : due) fn();
}

void MainThread::Clear() {
  std::lock_guard lock(S().m);
  S().queue.clear();
}

MainThread::Work::Work() {
  std::lock_guard lock(S().m);
  S().working += 1;
}

MainThread::Work::Work(Work&& other) noexcept {
  other.held_ = false;
}

MainThread::Work::~Work() {
  if (!held_) return;
  std::lock_guard lock(S().m);
  if (--S().working == 0) {
    S().gaveUp = false;
    S().workEnded.notify_all();
  }
}

bool MainThread::WaitForWork(double maxSeconds) {
  Shared& s = S();
  std::unique_lock lock(s.m);
  if (s.working == 0) return true;
  if (s.gaveUp) return false;
  auto limit = std::chrono::duration<double>(maxSeconds);
  if (s.workEnded.wait_for(lock, limit, [&] { return s.working == 0; })) return true;
  s.gaveUp = true;
  lock.unlock();
  std::ostringstream line;
  line << "Background work still running after " << maxSeconds << " s; frames go on without it";
  Log(line.str());
  return false;
}

}  // namespace engine
