/*
 * Runs one frame in a fixed order: clocks, input, pending starts, Update, scheduled work,
 * main-thread work, tweens, LateUpdate, rendering, then end-of-frame cleanup. Both component
 * passes walk the live scene roots depth first, parents before children.
 */
#include "engine/core/Engine.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

template <typename Fn>
void ForEachActiveComponent(GameObject& o, Fn&& fn) {
  if (o.IsDestroyed() || !o.activeSelf()) return;
  auto& comps = o.components();
  // Indexed, with the size read again each turn, because a callback may add components and move
  // the vector's storage.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    // An earlier callback in this loop may have deactivated or destroyed the object.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (c->IsDestroyed() || !c->enabled()) continue;
    fn(c);
  }
  auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) ForEachActiveComponent(*children[i], fn);
}

template <typename Fn>
void ForEachLiveComponent(Fn&& fn) {
  SceneManager::ForEachRoot([&](GameObject& root) {
    if (root.IsLive()) ForEachActiveComponent(root, fn);
  });
}

}  // namespace

void Engine::Frame(float unscaledDt) {
  Time::frameCount += 1;
  Time::unscaledDeltaTime = unscaledDt;
  // At a timeScale of 0.5, a 0.016 s frame advances game time by 0.008 s.
  Time::deltaTime = unscaledDt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += unscaledDt;
  Time::realtimeSinceStartup += unscaledDt;

  if (inputHook) inputHook();
  detail::RunPendingStarts();
  ForEachLiveComponent([](Component* c) {
    if (c->started_) c->Update();
  });
  Scheduler::RunDue();
  if (!realTime) MainThread::WaitForWork(2.0);
  MainThread::RunPending();
  if (tweenHook) tweenHook(Time::deltaTime, unscaledDt);
  ForEachLiveComponent([](Component* c) {
    if (c->started_) c->LateUpdate();
  });
  if (renderHook) renderHook();
  Scheduler::RunEndOfFrame();
  SceneManager::FreeDestroyed();
  SceneManager::ProcessEndOfFrame();
  SceneManager::FreeDestroyed();
}

}  // namespace engine
