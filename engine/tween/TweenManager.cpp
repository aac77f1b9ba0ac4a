/*
 * Owns the running tweens and moves them on once per frame. The factories wrap typed getters and
 * setters as float array functions, store the new tween in tweens_ and return a handle built from
 * a weak pointer, so the list's ownership decides how long a top-level tween lives. Killing only
 * marks a tween; Compact removes it after the next pass. Tweens with a parent are skipped
 * throughout, as their sequence drives them.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Silent, so no onKill callback runs while the manager is being destroyed.
TweenManager::~TweenManager() {
  for (auto& t : tweens_) t->KillSilently();
}

TweenManager& TweenManager::Instance() {
  return World::Current().Get<TweenManager>();
}

TweenHandle TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  // Taken before the move below, which leaves core empty.
  std::weak_ptr<detail::TweenCore> weak = core;
  tweens_.push_back(std::move(core));
  return TweenHandle(std::move(weak));
}

TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
  // The address of the parameter is enough for end, because the ValueTween constructor copies the
  // floats before this call returns.
  return Add(std::make_shared<detail::ValueTween>(
      1, [get = std::move(get)](float* v) { v[0] = get(); },
      [set = std::move(set)](const float* v) { set(v[0]); }, &end, duration));
}

TweenHandle TweenManager::To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                             Vector3 end, float duration) {
  float e[3] = {end.x, end.y, end.z};
  return Add(std::make_shared<detail::ValueTween>(
      3,
      [get = std::move(get)](float* v) {
        Vector3 p = get();
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
      },
      [set = std::move(set)](const float* v) {
        set({v[0], v[1], v[2]});
      },
      e, duration));
}

TweenHandle TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                             float duration) {
  float e[4] = {end.r, end.g, end.b, end.a};
  return Add(std::make_shared<detail::ValueTween>(
      4,
      [get = std::move(get)](float* v) {
        Color c = get();
        v[0] = c.r;
        v[1] = c.g;
        v[2] = c.b;
        v[3] = c.a;
      },
      [set = std::move(set)](const float* v) {
        set({v[0], v[1], v[2], v[3]});
      },
      e, duration));
}

TweenHandle TweenManager::Rotate(std::function<float()> get, std::function<void(float)> set,
                                 float endDegrees, float duration, RotateMode mode) {
  auto core = std::make_shared<detail::ValueTween>(
      1, [get = std::move(get)](float* v) { v[0] = get(); },
      [set = std::move(set)](const float* v) { set(v[0]); }, &endDegrees, duration);
  // Start reads both fields when the delay is over, so setting them after construction but before
  // the first step is early enough.
  core->rotation = true;
  core->rotateMode = mode;
  return Add(std::move(core));
}

TweenHandle TweenManager::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                float duration, float strength, int vibrato, float randomness) {
  // A single strength shakes x and y only; the zero keeps z at its origin.
  return Shake(std::move(get), std::move(set), duration, Vector3{strength, strength, 0}, vibrato,
               randomness);
}

TweenHandle TweenManager::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                float duration, Vector3 strength, int vibrato, float randomness) {
  return Add(std::make_shared<detail::ShakeTween>(std::move(get), std::move(set), duration,
                                                  strength, vibrato, randomness));
}

SequenceHandle TweenManager::Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  std::weak_ptr<detail::TweenCore> weak = core;
  tweens_.push_back(std::move(core));
  return SequenceHandle(std::move(weak));
}

int TweenManager::Kill(const void* target, bool complete) {
  int killed = 0;
  // By index and by copy: completing may run callbacks that create tweens.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A callback that adds a tween can reallocate tweens_, which would leave a reference to the
    // element dangling. The copy also keeps the tween alive during the call. Tweens added
    // meanwhile lie beyond count and are left running.
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (!t->parent) killed += t->KillTarget(target, complete);
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (!t->parent) t->Kill(complete);
  }
}

bool TweenManager::IsTweening(const void* target) const {
  for (const auto& t : tweens_)
    if (!t->parent && t->HasLiveTweenOf(target)) return true;
  return false;
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->parent && !t->IsKilled(); }));
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
  // A nested pass would end in Compact and shrink tweens_ under the outer loop, which still
  // indexes up to its old count.
  if (advancing_) {
    Log("tween: Advance called from inside a tween callback; ignored");
    return;
  }
  advancing_ = true;
  // Tweens are only dropped in Compact, so raw pointers stay valid while callbacks add more.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    // Checked at each turn, since an earlier callback in the same pass may have killed this tween
    // or nested it in a sequence.
    if (t->parent || t->IsKilled()) continue;
    t->Advance(t->settings.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  advancing_ = false;
  Compact();
}

void TweenManager::Compact() {
  // A nested tween survives this because its sequence's item holds a shared pointer to it.
  std::erase_if(tweens_, [](const auto& t) { return t->parent || t->IsKilled(); });
}

}  // namespace engine
