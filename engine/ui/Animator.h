#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A small state machine of code-driven animations. Each state runs `apply(t01)` every frame over
// its duration; triggers move between states. The first state added is entered when the animator
// starts, unless one was played before.
//
// A trigger that matches no transition from the current state stays set until one does (or until
// ResetTrigger), so "Close" set during "Opening" fires once "Open" is reached. Triggers are checked
// at the start of each Update, in the order they were set.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  bool updateUnscaled = false;
  float speed = 1;

  void AddState(const std::string& name, float duration, std::function<void(float t01)> apply,
                bool loop = false);
  // fromState "*" matches any state.
  void AddTrigger(const std::string& trigger, const std::string& fromState,
                  const std::string& toState);
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const;
  // Enters a state at once (its apply runs at its start); re-entering restarts it.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  // Progress of the current state, 0..1 (loops wrap).
  float NormalizedTime() const;
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }
  // Raised once each time a non-looping state reaches its end. Handlers live as long as the
  // animator: capture only what outlives it (its own object and children).
  void OnStateEnd(const std::string& state, std::function<void()> fn);

  // One step of dt seconds (Update calls it with the frame's delta).
  void Advance(float dt);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    float duration = 0;
    std::function<void(float)> apply;
    bool loop = false;
    std::vector<std::function<void()>> onEnd;
  };
  struct Transition {
    std::string trigger, from, to;
  };
  const State* Find(const std::string& name) const;
  State* Find(const std::string& name);
  void ApplyCurrent();
  void ConsumeTriggers();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> pending_;
  std::string current_;
  float time_ = 0;
  bool ended_ = false;
};

}  // namespace engine
