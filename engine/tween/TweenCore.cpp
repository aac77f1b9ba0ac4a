/*
 * Turns elapsed time into a play index and a 0..1 progress, which the concrete tweens render in
 * their own way. Frame time enters through Advance and reaches StepNow, which handles the delay,
 * the one-time start, the loop arithmetic, the rendering and then the callbacks. Callbacks may
 * kill or complete their own tween, so killed_ is checked again after the calls that can run them.
 * A killed tween ignores further steps.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace engine {
namespace detail {

// ---- TweenCore ----

void TweenCore::Advance(double dt) {
  if (killed_ || settings.paused) return;
  if (dt > 0) elapsed_ += dt;
  Step(elapsed_, StepMode::kForward);
}

void TweenCore::Step(double position, StepMode mode) {
  if (killed_) return;
  // Counts depth, so that if steps nest, only the outermost one runs the postponed completion.
  ++updating_;
  StepNow(position, mode);
  --updating_;
  // Complete() asked for by one of our own callbacks runs once the step is over.
  if (updating_ == 0 && completeRequested_ && !killed_) {
    completeRequested_ = false;
    Complete();
  }
}

void TweenCore::StepNow(double position, StepMode mode) {
  if (!TargetAlive()) {
    KillSilently();
    return;
  }
  position_ = position;
  if (!started_) {
    if (position < settings.delay - kTimeEpsilon) return;
    started_ = true;
    Start();
    if (killed_) return;
  }

  double t = std::max(0.0, position - settings.delay);
  int loops = EffectiveLoops();
  double play = PlayDuration();
  bool toEnd = false;
  int64_t loop = 0;
  double progress;
  // A backward or jump step to the very beginning has to show the start even for a zero length
  // tween, which the next test would put at its end.
  if (mode != StepMode::kForward && t <= 0) {
    progress = 0;
  } else if (loops > 0 && t >= play * loops - kTimeEpsilon) {
    toEnd = true;
    loop = loops - 1;
    progress = 1;
  } else if (play <= 0) {
    progress = 1;  // zero length, looping forever: sits at the end
  } else {
    // With plays of 2 s, t = 5 gives play 2 at progress 0.5. At t = 3.999995 the epsilon already
    // selects play 2, and the slightly negative remainder is clamped to 0.
    double k = std::floor((t + kTimeEpsilon) / play);
    loop = static_cast<int64_t>(k);
    progress = std::clamp((t - k * play) / play, 0.0, 1.0);
  }
  loop_ = loop;
  Render(loop, progress, mode);
  if (killed_) return;

  // atEnd_ still holds the previous step's result, so onComplete runs on arrival and not on later
  // steps that stay at the end. Stepping back off the end clears it, and a nested tween can
  // complete again.
  bool finished = toEnd && mode == StepMode::kForward && !atEnd_;
  atEnd_ = toEnd;
  if (mode != StepMode::kJump && settings.onUpdate) {
    settings.onUpdate();
    if (killed_) return;
  }
  if (finished) {
    if (settings.onComplete) {
      auto callback = settings.onComplete;  // it may replace itself
      callback();
    }
    // A nested tween stays alive at its end because its sequence may still rewind it.
    if (!parent) MarkKilled(true);
  }
}

void TweenCore::Complete() {
  if (killed_ || parent) return;  // a nested tween follows its sequence
  if (updating_ > 0) {
    completeRequested_ = true;
    return;
  }
  // An endless tween has no final position, so it is cut off after the current play: loop_ = 2
  // makes loops 3, and the step below lands on the end of that play.
  if (settings.loops < 0) settings.loops = static_cast<int>(std::min<int64_t>(loop_ + 1, INT_MAX));
  Step(FullDuration(), StepMode::kForward);
  MarkKilled(true);  // normally done by the step already
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete && !parent) {
    Complete();  // kills it, right away or once the running step is over
    // The postponed completion does the killing; marking the tween killed here would cancel it.
    if (updating_ > 0) return;
  }
  MarkKilled(true);
}

void TweenCore::MarkKilled(bool notify) {
  if (killed_) return;
  // Set before the hook and callback run, so a Kill from inside them returns at once.
  killed_ = true;
  OnKilled(notify);
  if (notify && settings.onKill) {
    auto callback = std::move(settings.onKill);
    settings.onKill = nullptr;
    callback();
  }
}

int TweenCore::EffectiveLoops() const {
  if (settings.loops < 0 && parent) return 1;
  return settings.loops;
}

double TweenCore::FullDuration() const {
  int loops = EffectiveLoops();
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return settings.delay + PlayDuration() * loops;
}

float TweenCore::Elapsed(bool includeLoops) const {
  if (!started_) return 0;
  double play = PlayDuration();
  double t = std::max(0.0, position_ - settings.delay);
  int loops = EffectiveLoops();
  if (loops >= 0) t = std::min(t, play * loops);
  if (includeLoops) return static_cast<float>(t);
  if (atEnd_) return static_cast<float>(play);
  return static_cast<float>(std::max(0.0, t - static_cast<double>(loop_) * play));
}

float TweenCore::Duration(bool includeLoops) const {
  double play = PlayDuration();
  if (!includeLoops) return static_cast<float>(play);
  int loops = EffectiveLoops();
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(play * loops);
}

bool TweenCore::HasLiveTweenOf(const void* target) const {
  return !killed_ && settings.target == target;
}

int TweenCore::KillTarget(const void* target, bool complete) {
  if (killed_ || settings.target != target) return 0;
  Kill(complete);
  return 1;
}

// ---- ValueTween ----

ValueTween::ValueTween(int components, Getter get, Setter set, const float* end, float duration)
    : components_(std::clamp(components, 1, 4)),
      get_(std::move(get)),
      set_(std::move(set)),
      duration_(std::max(0.0f, duration)) {
  std::copy(end, end + components_, endParam_.begin());
}

// Samples the start value once the delay is over, not at construction. With current 10, end 4 and
// both relative and from set, given is 14, so the tween runs from 14 back to 10.
void ValueTween::Start() {
  std::array<float, 4> current{};
  get_(current.data());
  for (int i = 0; i < components_; ++i) {
    float given = settings.relative ? current[i] + endParam_[i] : endParam_[i];
    float from = settings.from ? given : current[i];
    float to = settings.from ? current[i] : given;
    float change = to - from;
    if (rotation && rotateMode == RotateMode::Fast && !settings.relative) {
      // Takes the short way round: a normalised change of 270 becomes -90. Relative rotations skip
      // this and keep their full turns.
      change = NormalizeAngle(change);
      if (change > 180) change -= 360;
    }
    start_[i] = from;
    end_[i] = to;
    change_[i] = change;
  }
}

void ValueTween::Render(int64_t loop, double progress, StepMode) {
  bool reversed = settings.loopType == LoopType::Yoyo && (loop & 1);
  float p = static_cast<float>(reversed ? 1 - progress : progress);
  float e = EvaluateEase(settings.ease, p, settings.overshoot, settings.period);
  bool incremental = settings.loopType == LoopType::Incremental && loop > 0;
  std::array<float, 4> out{};
  for (int i = 0; i < components_; ++i) {
    // From 0 with a change of 5, play 2 of an incremental loop starts at 10. Later plays move past
    // end_, so the exact end value below does not apply to them.
    float base = incremental ? start_[i] + change_[i] * static_cast<float>(loop) : start_[i];
    if (e == 1 && !incremental) {
      out[i] = end_[i];  // exact, whatever the float rounding of base + change
    } else if (e == 0) {
      out[i] = base;
    } else {
      out[i] = base + change_[i] * e;
    }
  }
  set_(out.data());
}

// ---- ShakeTween ----

ShakeTween::ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set,
                       float duration, Vector3 strength, int vibrato, float randomness)
    : get_(std::move(get)),
      set_(std::move(set)),
      duration_(std::max(0.0f, duration)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)) {
  settings.ease = Ease::Linear;
}

void ShakeTween::Start() {
  Vector3 origin = get_();
  // 0.5 s at vibrato 10 gives 5 segments and 6 points. Two segments are the least that leave a
  // corner between the fixed ends.
  int segments = std::max(2, static_cast<int>(std::lround(duration_ * vibrato_)));
  points_.assign(segments + 1, origin);
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 1; i < segments; ++i) {
    // Each kick heads roughly back the way the last one came, so the jitter stays centred.
    if (i > 1) angle += 180 + Random::Range(-randomness_, randomness_);
    float fade = 1 - static_cast<float>(i) / segments;
    Vector3 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), Random::Range(-1.0f, 1.0f)};
    points_[i] = origin + Vector3::Scale(dir, strength_) * fade;
  }
}

void ShakeTween::Render(int64_t loop, double progress, StepMode) {
  bool reversed = settings.loopType == LoopType::Yoyo && (loop & 1);
  float p = static_cast<float>(reversed ? 1 - progress : progress);
  float e = EvaluateEase(settings.ease, p, settings.overshoot, settings.period);
  int segments = static_cast<int>(points_.size()) - 1;
  float at = std::clamp(e, 0.0f, 1.0f) * segments;
  // With 5 segments, e = 0.5 gives at = 2.5, halfway between points 2 and 3. The cap keeps i + 1
  // inside points_ when at reaches segments.
  int i = std::min(static_cast<int>(at), segments - 1);
  if (e >= 1) {
    set_(points_.back());
  } else if (e <= 0) {
    set_(points_.front());
  } else {
    set_(Vector3::Lerp(points_[i], points_[i + 1], at - static_cast<float>(i)));
  }
}

}  // namespace detail

}  // namespace engine
