#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(fn));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(QueueMutex());
    due.swap(Queue());
  }
  for (auto& fn : due) fn();
}

void MainThread::Clear() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
