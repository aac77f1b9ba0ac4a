/*
 * Each handle method locks its weak reference for the length of one call and works on the tween's
 * shared settings through it. When the tween is gone the lock comes back empty, and the call does
 * nothing or returns false or zero. Delay, relative and from are accepted only until the tween has
 * started, while the other settings can be written later too.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

// ---- TweenHandle ----

bool TweenHandle::IsActive() const {
  auto c = Lock();
  return c && !c->IsKilled();
}

bool TweenHandle::IsPlaying() const {
  auto c = Lock();
  return c && !c->IsKilled() && !c->settings.paused;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  auto c = Lock();
  return c ? c->Elapsed(includeLoops) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
  auto c = Lock();
  return c ? c->Duration(includeLoops) : 0.0f;
}

void TweenHandle::Kill(bool complete) const {
  // The locked pointer keeps the tween alive until Kill returns, even if a callback makes its
  // manager drop it.
  if (auto c = Lock()) c->Kill(complete);
}

void TweenHandle::Complete() const {
  if (auto c = Lock()) c->Complete();
}

void TweenHandle::Pause() const {
  if (auto c = Lock()) c->settings.paused = true;
}

void TweenHandle::Play() const {
  if (auto c = Lock()) c->settings.paused = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto c = Lock()) {
    c->settings.ease = ease;
    c->settings.overshoot = overshootOrAmplitude;
    c->settings.period = period;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto c = Lock(); c && !c->IsStarted()) c->settings.delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    // Any negative count means forever and zero is raised to one play: -5 becomes -1, 0 becomes 1,
    // 3 stays 3.
    c->settings.loops = loops < 0 ? -1 : std::max(1, loops);
    c->settings.loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto c = Lock(); c && !c->IsStarted()) c->settings.relative = relative;
  return *this;
}

TweenHandle& TweenHandle::From() {
  if (auto c = Lock(); c && !c->IsStarted()) c->settings.from = true;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
  if (auto c = Lock()) c->settings.ignoreTimeScale = ignoreTimeScale;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // There is one slot per kind of callback, so a second call replaces the first.
  if (auto c = Lock()) c->settings.onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto c = Lock()) c->settings.onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
  if (auto c = Lock()) c->settings.onKill = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* id, std::function<bool()> isAlive) {
  if (auto c = Lock()) {
    // Both are replaced together, so passing only an id also clears an earlier isAlive check.
    c->settings.target = id;
    c->settings.isAlive = std::move(isAlive);
  }
  return *this;
}

bool TweenHandle::operator==(const TweenHandle& other) const {
  // Compares ownership rather than locked pointers, so two handles to one tween stay equal after
  // it is gone.
  return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace engine
