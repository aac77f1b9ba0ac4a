/*
 * Runs a small state machine in which the current state's apply function receives its normalised
 * time. Each Advance first lets a pending trigger switch state, then adds scaled time, applies the
 * state and, when a non-looping state reaches its duration, calls its end handlers. Callbacks may
 * call back into the animator, so state is looked up again after they run.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, float duration,
                        std::function<void(float t01)> apply, bool loop) {
  // Adding a known name replaces its settings but keeps the end handlers already registered.
  if (State* s = Find(name)) {
    s->duration = duration;
    s->apply = std::move(apply);
    s->loop = loop;
    return;
  }
  states_.push_back({name, duration, std::move(apply), loop, {}});
}

void Animator::AddTrigger(const std::string& trigger, const std::string& fromState,
                          const std::string& toState) {
  transitions_.push_back({trigger, fromState, toState});
}

void Animator::SetTrigger(const std::string& trigger) {
  if (!IsTriggerSet(trigger)) pending_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
  std::erase(pending_, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::find(pending_.begin(), pending_.end(), trigger) != pending_.end();
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

Animator::State* Animator::Find(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(const std::string& state) {
  if (!Find(state)) {
    Log("Animator: no state " + state);
    return;
  }
  current_ = state;
  time_ = 0;
  ended_ = false;
  ApplyCurrent();
}

float Animator::NormalizedTime() const {
  const State* s = Find(current_);
  if (!s) return 0;
  // A state without length counts as finished, which also avoids dividing by zero.
  if (s->duration <= 0) return 1;
  if (s->loop) return std::fmod(time_, s->duration) / s->duration;
  return std::min(time_ / s->duration, 1.0f);
}

void Animator::OnStateEnd(const std::string& state, std::function<void()> fn) {
  if (State* s = Find(state))
    s->onEnd.push_back(std::move(fn));
  else
    Log("Animator: no state " + state);
}

void Animator::ApplyCurrent() {
  const State* s = Find(current_);
  if (s && s->apply) s->apply(NormalizedTime());
}

void Animator::ConsumeTriggers() {
  // At most one transition per step, like one state change per frame.
  for (size_t i = 0; i < pending_.size(); ++i) {
    for (auto& t : transitions_) {
      // Older triggers go first, then transitions in the order added; "*" matches whichever state
      // is current. A trigger that fits nothing stays pending and may fire after a later state
      // change.
      if (t.trigger != pending_[i] || (t.from != "*" && t.from != current_) || !Find(t.to))
        continue;
      std::string to = t.to;
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      Play(to);
      // Play may run an apply that changes pending_ or transitions_, so neither loop can go on.
      return;
    }
  }
}

void Animator::Advance(float dt) {
  ConsumeTriggers();
  State* s = Find(current_);
  if (!s) return;
  time_ += dt * speed;
  if (s->loop && s->duration > 0) time_ = std::fmod(time_, s->duration);
  ApplyCurrent();
  s = Find(current_);  // apply may have played another state
  if (!s || s->loop || ended_ || time_ < s->duration) return;
  // Set before the handlers: one that calls Play resets it for the new state, and setting it
  // afterwards would undo that.
  ended_ = true;
  auto handlers = s->onEnd;  // a handler may add states or play another one
  for (auto& fn : handlers) fn();
}

void Animator::Start() {
  // A state played before Start is kept.
  if (current_.empty() && !states_.empty()) Play(states_.front().name);
}

void Animator::Update() {
  Advance(updateUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::DescribeFields(nlohmann::json& out) const {
  out["state"] = current_;
  out["normalizedTime"] = NormalizedTime();
  out["triggers"] = pending_;
}

}  // namespace engine
