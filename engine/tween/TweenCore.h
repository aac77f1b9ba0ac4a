#pragma once
// Internals of the tween library, shared by its .cpp files. Game code uses Tween.h.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PlayModes.h"

namespace engine::detail {

// How a tween is moved to a position: kForward plays (OnComplete when reaching the end), kBackward
// plays back through a yoyo (no OnComplete), kJump repositions without any callbacks.
enum class StepMode { kForward, kBackward, kJump };

// Accumulated frame times land a hair short of round durations (60 x 1/60 s); within this much of a
// loop end counts as there.
inline constexpr double kTimeEpsilon = 1e-5;

struct TweenSettings {
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  double delay = 0;
  int loops = 1;  // -1 = forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool from = false;
  bool ignoreTimeScale = false;
  bool paused = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onKill;
  const void* target = nullptr;
  std::function<bool()> isAlive;
};

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Top level only: adds frame time and steps to the accumulated position.
  void Advance(double dt);
  // Moves to `position` seconds since the start, delay included.
  void Step(double position, StepMode mode);
  void Complete();
  void Kill(bool complete);
  // No callbacks: the target is gone, or so is the manager.
  void KillSilently() { MarkKilled(false); }

  // Delay plus all loops; infinity when looping forever.
  double FullDuration() const;
  // Inside a sequence a tween that loops forever plays once.
  int EffectiveLoops() const;
  float Elapsed(bool includeLoops) const;
  float Duration(bool includeLoops) const;

  bool IsKilled() const { return killed_; }
  bool IsStarted() const { return started_; }
  // Not killed and tied to the target, itself or (for sequences) one of its tweens.
  virtual bool HasLiveTweenOf(const void* target) const;
  // Kills itself if tied to the target, or else its tweens that are. Returns how many.
  virtual int KillTarget(const void* target, bool complete);

  TweenSettings settings;
  // The sequence driving this tween; null at the top level.
  TweenCore* parent = nullptr;

 protected:
  // Length of one play.
  virtual double PlayDuration() const = 0;
  // Called once, when the delay is over.
  virtual void Start() {}
  // Shows the state `progress` (0..1, before easing) into play `loop`.
  virtual void Render(int64_t loop, double progress, StepMode mode) = 0;
  virtual void OnKilled(bool /*notify*/) {}

  bool TargetAlive() const { return !settings.isAlive || settings.isAlive(); }
  void MarkKilled(bool notify);

  bool started_ = false;
  bool atEnd_ = false;
  bool killed_ = false;
  double elapsed_ = 0;   // top level: accumulated frame time
  double position_ = 0;  // where the last step went
  int64_t loop_ = 0;     // play of the last step

 private:
  void StepNow(double position, StepMode mode);

  int updating_ = 0;
  bool completeRequested_ = false;

  friend class SequenceCore;
};

// Animates up to four floats with one ease; float, Vector3, Color and angle tweens wrap their
// getter and setter around it.
class ValueTween : public TweenCore {
 public:
  using Getter = std::function<void(float*)>;
  using Setter = std::function<void(const float*)>;

  ValueTween(int components, Getter get, Setter set, const float* end, float duration);

  bool rotation = false;
  RotateMode rotateMode = RotateMode::Fast;

 protected:
  double PlayDuration() const override { return duration_; }
  void Start() override;
  void Render(int64_t loop, double progress, StepMode mode) override;

 private:
  int components_;
  Getter get_;
  Setter set_;
  double duration_;
  std::array<float, 4> endParam_{};
  std::array<float, 4> start_{};
  std::array<float, 4> end_{};
  std::array<float, 4> change_{};
};

class ShakeTween : public TweenCore {
 public:
  ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
             Vector3 strength, int vibrato, float randomness);

 protected:
  double PlayDuration() const override { return duration_; }
  void Start() override;
  void Render(int64_t loop, double progress, StepMode mode) override;

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  double duration_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  // Corner points of the jitter path, first and last at the start value.
  std::vector<Vector3> points_;
};

class SequenceCore : public TweenCore {
 public:
  SequenceCore() { settings.ease = Ease::Linear; }

  // Items can be added until the sequence starts or is nested in another one.
  bool CanEdit() const { return !started_ && !killed_ && !parent; }
  bool Insert(double time, std::shared_ptr<TweenCore> tween);
  bool InsertCallback(double time, std::function<void()> callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  double EndTime() const { return duration_; }
  double LastStart() const { return lastStart_; }

  bool HasLiveTweenOf(const void* target) const override;
  int KillTarget(const void* target, bool complete) override;

 protected:
  double PlayDuration() const override { return duration_; }
  void Render(int64_t loop, double progress, StepMode mode) override;
  void OnKilled(bool notify) override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or else a callback
    std::function<void()> callback;
    double Length() const { return tween ? tween->FullDuration() : 0; }
  };

  void AddItem(Item item);
  // Timeline position of a play's progress after the sequence's own ease and yoyo direction.
  double HeadAt(int64_t loop, double progress) const;
  void SweepTo(double to, StepMode mode);
  // Puts every tween at its start (rewinding a Restart loop) or end, without callbacks.
  void JumpAll(bool toEnd);

  std::vector<Item> items_;  // sorted by start time
  double duration_ = 0;
  double lastStart_ = 0;
  double head_ = 0;
  int64_t headLoop_ = 0;
  // Items exactly at the head still fire: set at the very start and after jumps, cleared once the
  // head moves, so a yoyo turnaround does not fire the item at the turning point twice.
  bool includeHead_ = true;
};

}  // namespace engine::detail
