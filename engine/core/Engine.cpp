#include "engine/core/Engine.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The components a pass calls are fixed when it starts. Objects created, destroyed, reparented or
// moved to the persistent set by a callback change the tree at once but not the pass, so every
// live object is called exactly once a frame: a new one waits for its Start next frame, and one
// that went away or was switched off since is skipped.
template <typename Fn>
void ForEachLiveComponent(detail::Lifecycle::Pass which, Fn&& fn) {
  auto& pass = detail::FramePass();
  pass.clear();
  SceneManager::ForEachRoot([&](GameObject& root) {
    if (root.IsLive()) detail::Lifecycle::CollectStarted(root, pass, which);
  });
  // Plain pointers stay good until something is freed; activity needs a second look only after
  // something left the active hierarchy. Both are rare within a pass.
  const uint64_t freed = Object::FreedSoFar();
  const uint64_t deactivations = GameObject::DeactivationsSoFar();
  for (size_t i = 0; i < pass.size(); ++i) {
    Component* c = pass[i].component;
    if (Object::FreedSoFar() != freed && Object::Resolve(pass[i].index, pass[i].generation) != c)
      continue;
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (GameObject::DeactivationsSoFar() != deactivations && !c->isActiveAndEnabled()) continue;
    fn(c);
  }
  pass.clear();
}

}  // namespace

void Engine::Frame(float unscaledDt) {
  Time::frameCount += 1;
  Time::unscaledDeltaTime = unscaledDt;
  Time::deltaTime = unscaledDt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += unscaledDt;
  Time::realtimeSinceStartup += unscaledDt;

  if (inputHook) inputHook();
  detail::RunPendingStarts();
  ForEachLiveComponent(detail::Lifecycle::Pass::kUpdate, [](Component* c) { c->Update(); });
  Scheduler::RunDue();
  if (!realTime) MainThread::WaitForWork(2.0);
  MainThread::RunPending();
  if (tweenHook) tweenHook(Time::deltaTime, unscaledDt);
  ForEachLiveComponent(detail::Lifecycle::Pass::kLateUpdate, [](Component* c) { c->LateUpdate(); });
  if (renderHook) renderHook();
  Scheduler::RunEndOfFrame();
  SceneManager::FreeDestroyed();
  SceneManager::ProcessEndOfFrame();
  SceneManager::FreeDestroyed();
}

}  // namespace engine
