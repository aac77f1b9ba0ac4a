#include "engine/core/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The lock is real: the remote-configuration fetch runs on its own worker thread, which holds a
// Work and posts its result from there. Everything else here runs on the main thread.
struct MainThread::Queue {
  std::mutex m;
  std::condition_variable workEnded;
  std::vector<std::function<void()>> posted;
  int working = 0;
  bool gaveUp = false;
  bool ended = false;

  void Push(std::function<void()> fn) {
    {
      std::lock_guard lock(m);
      if (!ended) {
        posted.push_back(std::move(fn));
        return;
      }
    }
    fn = nullptr;  // the world has gone: dropped here, outside the lock
  }
};

namespace {

// The world's handle on its queue; workers share the queue itself.
struct Part {
  std::shared_ptr<MainThread::Queue> queue = std::make_shared<MainThread::Queue>();
  ~Part() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(queue->m);
    queue->ended = true;
    dropped.swap(queue->posted);
  }
};

MainThread::Queue& Current() {
  return *World::Current().Get<Part>().queue;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (fn) Current().Push(std::move(fn));
}

void MainThread::RunPending() {
  Queue& q = Current();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(q.m);
    due.swap(q.posted);
  }
  for (auto& fn : due) fn();
}

MainThread::Work::Work() : queue_(World::Current().Get<Part>().queue) {
  std::lock_guard lock(queue_->m);
  queue_->working += 1;
}

MainThread::Work::~Work() {
  if (!queue_) return;  // moved from
  std::lock_guard lock(queue_->m);
  if (--queue_->working == 0) {
    queue_->gaveUp = false;
    queue_->workEnded.notify_all();
  }
}

void MainThread::Work::Post(std::function<void()> fn) const {
  if (fn && queue_) queue_->Push(std::move(fn));
}

bool MainThread::WaitForWork(double maxSeconds) {
  Queue& q = Current();
  std::unique_lock lock(q.m);
  if (q.working == 0) return true;
  if (q.gaveUp) return false;
  auto limit = std::chrono::duration<double>(maxSeconds);
  if (q.workEnded.wait_for(lock, limit, [&] { return q.working == 0; })) return true;
  q.gaveUp = true;
  lock.unlock();
  std::ostringstream line;
  line << "Background work still running after " << maxSeconds << " s; frames go on without it";
  Log(line.str());
  return false;
}

}  // namespace engine
