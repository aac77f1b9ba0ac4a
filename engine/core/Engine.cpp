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
  // Plain pointers stay good until something is freed, and activity needs a second look only
  // after something left the active hierarchy. Both are rare within a pass.
  const uint64_t changes = Object::ChangesSoFar();
  for (size_t i = 0; i < pass.size(); ++i) {
    Component* c = pass[i].component;
    const bool changed = Object::ChangesSoFar() != changes;
    if (changed && Object::Resolve(pass[i].index, pass[i].generation) != c) continue;
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (changed && !c->isActiveAndEnabled()) continue;
    fn(c);
  }
  pass.clear();
}

}  // namespace

void Engine::Frame(float unscaledDt) {
  World& world = World::Current();
  Time::Values& time = Time::Of(world);
  time.frameCount += 1;
  time.unscaledDeltaTime = unscaledDt;
  time.deltaTime = unscaledDt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += unscaledDt;
  time.realtimeSinceStartup += unscaledDt;

  const Hooks& hooks = world.Get<Hooks>();
  if (hooks.input) hooks.input();
  detail::RunPendingStarts();
  ForEachLiveComponent(detail::Lifecycle::Pass::kUpdate, [](Component* c) { c->Update(); });
  Scheduler::RunDue();
  if (!hooks.realTime) MainThread::WaitForWork(2.0);
  MainThread::RunPending();
  if (hooks.tween) hooks.tween(time.deltaTime, unscaledDt);
  ForEachLiveComponent(detail::Lifecycle::Pass::kLateUpdate, [](Component* c) { c->LateUpdate(); });
  if (hooks.render) hooks.render();
  Scheduler::RunEndOfFrame();
  SceneManager::FreeDestroyed();
  SceneManager::ProcessEndOfFrame();
  SceneManager::FreeDestroyed();
}

}  // namespace engine
