#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Delayed calls and routines of all components. Everything here is owned by a component and dies
// with it.
class Scheduler {
 public:
  static void AddDelayedCall(Component* owner, std::string name, float delay, float interval,
                             std::function<void()> fn);
  static void CancelDelayedCalls(const Component* owner);
  static void CancelDelayedCalls(const Component* owner, std::string_view name);
  static bool HasDelayedCall(const Component* owner, std::string_view name);

  // Runs the routine up to its first wait; returns 0 when it finished at once.
  static uint64_t StartRoutine(Component* owner, Routine routine);
  static void StopRoutine(uint64_t id);
  static void StopRoutines(const Component* owner);

  // Frame step: due delayed calls and routine resumes (all but end-of-frame waits).
  static void RunDue();
  // Frame end: routines waiting for the end of the frame.
  static void RunEndOfFrame();
  // Drops everything (tests, shutdown).
  static void Clear();
};

}  // namespace engine
