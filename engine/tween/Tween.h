#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PlayModes.h"

namespace engine {

namespace detail {
class TweenCore;
}

// A weak, copyable reference to a tween or sequence owned by a TweenManager. Every call is safe
// after the tween is gone (it does nothing / returns a neutral value). Setters return the handle so
// they chain; configure a tween before it starts or is added to a sequence.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Played time after the delay: over all loops, or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length without the delay: of all loops (infinity when looping forever), or of one play.
  float Duration(bool includeLoops = true) const;

  // complete = true jumps to the end first (setter gets the end value, OnComplete runs).
  void Kill(bool complete = false) const;
  // Jumps to the end. A tween looping forever finishes its current play.
  void Complete() const;
  void Pause() const;
  void Play() const;

  // The default ease is OutQuad for value tweens and Linear for sequences and shakes.
  TweenHandle& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                       float period = 0.0f);
  // Wait before the first play; the start value is read when the delay is over.
  TweenHandle& SetDelay(float seconds);
  // loops counts plays (2 = play twice); -1 repeats forever.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  // Play from the given value to the current one instead.
  TweenHandle& From();
  // Advance with unscaled time (menus while the game is paused).
  TweenHandle& SetUpdate(bool ignoreTimeScale);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  // Runs once when the tween goes away (killed or completed), except when its target died.
  TweenHandle& OnKill(std::function<void()> callback);
  // Ties the tween to an object: Tweens::Kill(id) finds it, and once isAlive() returns false the
  // tween dies silently at its next step without touching the object again.
  TweenHandle& SetTarget(const void* id, std::function<bool()> isAlive = nullptr);

  bool operator==(const TweenHandle& other) const;

 protected:
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

  std::weak_ptr<detail::TweenCore> core_;

  friend class TweenManager;
  friend class SequenceHandle;
};

// A timeline of tweens, intervals and callbacks. Items are added before the sequence starts
// playing; an added tween is driven by the sequence from then on.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  // Places the tween at the end of the timeline.
  SequenceHandle& Append(const TweenHandle& tween);
  // Runs the tween alongside the most recently added item.
  SequenceHandle& Join(const TweenHandle& tween);
  SequenceHandle& Insert(float time, const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  // Shifts everything already added later by `seconds`.
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> callback);
  SequenceHandle& InsertCallback(float time, std::function<void()> callback);

  SequenceHandle& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f) {
    TweenHandle::SetEase(ease, overshootOrAmplitude, period);
    return *this;
  }
  SequenceHandle& SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
  }
  // Restart or Yoyo (Incremental acts as Restart for sequences).
  SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
    TweenHandle::SetLoops(loops, type);
    return *this;
  }
  SequenceHandle& SetUpdate(bool ignoreTimeScale) {
    TweenHandle::SetUpdate(ignoreTimeScale);
    return *this;
  }
  SequenceHandle& OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
  }
  SequenceHandle& OnUpdate(std::function<void()> callback) {
    TweenHandle::OnUpdate(std::move(callback));
    return *this;
  }
  SequenceHandle& OnKill(std::function<void()> callback) {
    TweenHandle::OnKill(std::move(callback));
    return *this;
  }
  SequenceHandle& SetTarget(const void* id, std::function<bool()> isAlive = nullptr) {
    TweenHandle::SetTarget(id, std::move(isAlive));
    return *this;
  }

 private:
  explicit SequenceHandle(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
  friend class TweenManager;
};

// A tween or sequence a component keeps as a member: it is killed (without its end callbacks) when
// the member goes, so a tween never outlives the component that started it. Assigning a new tween
// leaves the old one alone, as a plain handle does.
template <typename H>
class Owned : public H {
 public:
  Owned() = default;
  Owned(const H& h) : H(h) {}
  Owned& operator=(const H& h) {
    H::operator=(h);
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { H::Kill(); }
};
using OwnedTween = Owned<TweenHandle>;
using OwnedSequence = Owned<SequenceHandle>;

// Owns and advances tweens. The game uses the current world's Instance() through Tweens::; tests
// may make their own. Destroying a manager drops its tweens without running their callbacks.
class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Instance();

  TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration);
  TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                 float duration);
  TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration);
  // Angles in degrees.
  TweenHandle Rotate(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                     float duration, RotateMode mode = RotateMode::Fast);
  // Jitters around the start value with fading strength and ends exactly on it. vibrato is
  // direction changes per second, randomness (0..180 degrees) how far each direction strays from
  // straight back. The float strength shakes in the xy plane; a Vector3 strength scales each axis.
  TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                    float strength, int vibrato = 10, float randomness = 90);
  TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                    Vector3 strength, int vibrato = 10, float randomness = 90);
  SequenceHandle Sequence();

  // Kills every tween of the target, including tweens inside sequences (those are only killed:
  // their sequence decides where they end). Returns how many.
  int Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Tweens (and sequences) alive at the top level.
  size_t ActiveCount() const;

  // Once per frame. Tweens created during the call start moving on the next one.
  void Advance(float deltaTime, float unscaledDeltaTime);

 private:
  TweenHandle Add(std::shared_ptr<detail::TweenCore> core);
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool advancing_ = false;
};

// The game's tweens: shortcuts to TweenManager::Instance().
class Tweens {
 public:
  Tweens() = delete;

  static TweenManager& Manager() { return TweenManager::Instance(); }
  static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
    return Manager().To(std::move(get), std::move(set), end, duration);
  }
  static TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                        float duration) {
    return Manager().To(std::move(get), std::move(set), end, duration);
  }
  static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration) {
    return Manager().To(std::move(get), std::move(set), end, duration);
  }
  static TweenHandle Rotate(std::function<float()> get, std::function<void(float)> set,
                            float endDegrees, float duration, RotateMode mode = RotateMode::Fast) {
    return Manager().Rotate(std::move(get), std::move(set), endDegrees, duration, mode);
  }
  static TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set,
                           float duration, float strength, int vibrato = 10,
                           float randomness = 90) {
    return Manager().Shake(std::move(get), std::move(set), duration, strength, vibrato, randomness);
  }
  static TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set,
                           float duration, Vector3 strength, int vibrato = 10,
                           float randomness = 90) {
    return Manager().Shake(std::move(get), std::move(set), duration, strength, vibrato, randomness);
  }
  static SequenceHandle Sequence() { return Manager().Sequence(); }
  static int Kill(const void* target, bool complete = false) {
    return Manager().Kill(target, complete);
  }
  static void KillAll(bool complete = false) { Manager().KillAll(complete); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
  static void Advance(float deltaTime, float unscaledDeltaTime) {
    Manager().Advance(deltaTime, unscaledDeltaTime);
  }
};

}  // namespace engine
