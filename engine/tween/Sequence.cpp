/*
 * Implements timelines: a list of child tweens and callbacks sorted by start time, with a play
 * head that sweeps across it. The handle methods at the end build the list, which is closed to
 * edits once the sequence plays or is nested. From then on the inherited step logic calls Render,
 * which moves the head play by play through SweepTo and rewinds children between plays with
 * JumpAll. Children are driven by position rather than by frame time, and callbacks may kill the
 * sequence at any point, so killed_ is tested again after each child or callback has run.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace detail {

bool SequenceCore::Insert(double time, std::shared_ptr<TweenCore> tween) {
  if (!CanEdit()) {
    Log("tween: a sequence can't change once it plays or sits in another sequence");
    return false;
  }
  // A started tween is refused because its start value and position already belong to another
  // clock.
  if (!tween || tween.get() == this || tween->IsKilled() || tween->parent || tween->IsStarted()) {
    Log("tween: only a fresh tween that isn't in a sequence yet can be added to one");
    return false;
  }
  // Set before FullDuration() is read: a child that loops forever counts as one play only when it
  // has a parent. Without this order the timeline would become infinitely long.
  tween->parent = this;
  time = std::max(0.0, time);
  AddItem({time, tween, {}});
  // A tween at 1 s with a 0.5 s delay and two plays of 1 s stretches the timeline to 3.5 s. A
  // shorter overlapping one leaves the end where it is.
  duration_ = std::max(duration_, time + tween->FullDuration());
  lastStart_ = time;
  return true;
}

bool SequenceCore::InsertCallback(double time, std::function<void()> callback) {
  if (!CanEdit()) {
    Log("tween: a sequence can't change once it plays or sits in another sequence");
    return false;
  }
  time = std::max(0.0, time);
  AddItem({time, nullptr, std::move(callback)});
  duration_ = std::max(duration_, time);
  lastStart_ = time;
  return true;
}

void SequenceCore::AppendInterval(double seconds) {
  // Only the end moves. The last start stays, so a Join after an interval still lines up with the
  // item before it.
  if (CanEdit()) duration_ += std::max(0.0, seconds);
}

void SequenceCore::PrependInterval(double seconds) {
  if (!CanEdit()) return;
  seconds = std::max(0.0, seconds);
  // Shifting all items by the same amount keeps the list sorted.
  for (Item& item : items_) item.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
}

void SequenceCore::AddItem(Item item) {
  // upper_bound places an item after those with an equal start, so simultaneous items run in the
  // order they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double t, const Item& i) { return t < i.start; });
  items_.insert(at, std::move(item));
}

bool SequenceCore::HasLiveTweenOf(const void* target) const {
  if (killed_) return false;
  if (settings.target == target) return true;
  for (const Item& item : items_)
    if (item.tween && item.tween->HasLiveTweenOf(target)) return true;
  return false;
}

int SequenceCore::KillTarget(const void* target, bool complete) {
  if (killed_) return 0;
  // When the sequence itself is the target it counts as one, and its children go with it through
  // OnKilled. Otherwise the search goes down into the children.
  if (settings.target == target) {
    Kill(complete);
    return 1;
  }
  int killed = 0;
  for (const Item& item : items_)
    if (item.tween) killed += item.tween->KillTarget(target, complete);
  return killed;
}

void SequenceCore::OnKilled(bool notify) {
  // Passing notify on means that a sequence dying silently keeps its children's OnKill callbacks
  // silent too.
  for (const Item& item : items_)
    if (item.tween) item.tween->MarkKilled(notify);
}

double SequenceCore::HeadAt(int64_t loop, double progress) const {
  // Odd plays of a yoyo run backwards: with a 4 s timeline, loop 1 at progress 0.25 puts the head
  // at 3 s.
  bool reversed = settings.loopType == LoopType::Yoyo && (loop & 1);
  double p = reversed ? 1 - progress : progress;
  // Linear stays in double: long sequences would lose callback timing through a float.
  if (settings.ease == Ease::Linear) return duration_ * p;
  float e = EvaluateEase(settings.ease, static_cast<float>(p), settings.overshoot, settings.period);
  // Back and Elastic eases leave 0..1, and the clamp keeps the head on the timeline.
  return duration_ * std::clamp(static_cast<double>(e), 0.0, 1.0);
}

void SequenceCore::Render(int64_t loop, double progress, StepMode mode) {
  bool yoyo = settings.loopType == LoopType::Yoyo;
  // Walk play by play so every item sees each pass, even when one frame spans several plays.
  while (headLoop_ < loop) {
    SweepTo(HeadAt(headLoop_, 1), mode);
    if (killed_) return;
    ++headLoop_;
    if (!yoyo) {
      JumpAll(false);
      if (killed_) return;
      head_ = 0;
      // Lets a callback at time 0 fire again in the new play.
      includeHead_ = true;
    }
  }
  // Only a yoyo parent takes a nested sequence back across its plays.
  while (headLoop_ > loop) {
    SweepTo(HeadAt(headLoop_, 0), mode);
    if (killed_) return;
    --headLoop_;
    if (!yoyo) {
      JumpAll(true);
      if (killed_) return;
      head_ = duration_;
      includeHead_ = true;
    }
  }
  SweepTo(HeadAt(loop, progress), mode);
}

void SequenceCore::SweepTo(double to, StepMode mode) {
  double from = head_;
  bool forward = to >= from;
  StepMode childMode = mode == StepMode::kJump ? StepMode::kJump
                       : forward               ? StepMode::kForward
                                               : StepMode::kBackward;
  // Passed by this sweep, with the same slack as loop ends so a callback at 1.5 s fires on the
  // frame that lands a hair short of it. The intervals of consecutive sweeps still don't overlap.
  constexpr double eps = kTimeEpsilon;
  // The starting edge is left out unless includeHead_ is set. A callback at 1.5 s fires in the
  // sweep from 1 to 1.5 and not in the one from 1.5 to 2.
  auto reached = [&](double at) {
    if (forward) return (includeHead_ ? at >= from - eps : at > from + eps) && at <= to + eps;
    return (includeHead_ ? at <= from + eps : at < from - eps) && at >= to - eps;
  };
  // Items can't be added once playing, so indices stay valid through callbacks.
  size_t count = items_.size();
  for (size_t n = 0; n < count; ++n) {
    const Item& item = items_[forward ? n : count - 1 - n];
    // Sorted starts allow an early stop going forward. Going backward, an early item may be long
    // enough to reach the head, so all are visited.
    if (forward && item.start > to + eps) break;
    if (item.tween) {
      TweenCore& tween = *item.tween;
      if (tween.IsKilled()) continue;
      double length = item.Length();
      if (forward) {
        // Finished children are skipped going forward. Going backward, so are those still at their
        // beginning and those that end before the new head.
        if (tween.atEnd_) continue;
      } else if (!(tween.position_ > 0 || tween.atEnd_) || item.start + length < to) {
        continue;
      }
      // Converts to the child's own time. For a child at 2 s lasting 1 s, a head at 5 s gives 1,
      // so a long frame still finishes it.
      tween.Step(std::clamp(to - item.start, 0.0, length), childMode);
    } else if (mode != StepMode::kJump && reached(item.start)) {
      auto callback = item.callback;  // it may kill the sequence and with it this item
      if (callback) callback();
      // The callback may have destroyed the sequence's target, so this is checked before the next
      // item is touched.
      if (!killed_ && !TargetAlive()) KillSilently();
    }
    if (killed_) return;
  }
  head_ = to;
  // Jumps fire no callbacks, so one lying right at the landing point is left for the next sweep to
  // include.
  includeHead_ = mode == StepMode::kJump;
}

void SequenceCore::JumpAll(bool toEnd) {
  size_t count = items_.size();
  for (size_t n = 0; n < count; ++n) {
    // Rewind back to front, so where two tweens share a value the earliest one sets it last.
    const Item& item = items_[toEnd ? n : count - 1 - n];
    if (!item.tween || item.tween->IsKilled()) continue;
    if (toEnd) {
      item.tween->Step(item.Length(), StepMode::kJump);
    } else if (item.tween->position_ > 0 || item.tween->atEnd_) {
      item.tween->Step(0, StepMode::kJump);
    }
    if (killed_) return;
  }
}

}  // namespace detail

namespace {
// The unchecked cast relies on a SequenceHandle referring to a SequenceCore. An expired handle
// stays null through it.
std::shared_ptr<detail::SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
  return std::static_pointer_cast<detail::SequenceCore>(core);
}
}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  // Appending A (1 s), appending B (2 s) and joining C puts A at 0 and both B and C at 1. An
  // expired tween handle arrives as null, which Insert logs and refuses.
  if (auto s = AsSequence(Lock())) s->Insert(s->EndTime(), tween.Lock());
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  if (auto s = AsSequence(Lock())) s->Insert(s->LastStart(), tween.Lock());
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
  if (auto s = AsSequence(Lock())) s->Insert(time, tween.Lock());
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (auto s = AsSequence(Lock())) s->AppendInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (auto s = AsSequence(Lock())) s->PrependInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  if (auto s = AsSequence(Lock())) s->InsertCallback(s->EndTime(), std::move(callback));
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
  if (auto s = AsSequence(Lock())) s->InsertCallback(time, std::move(callback));
  return *this;
}

}  // namespace engine
