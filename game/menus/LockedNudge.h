#pragma once
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

// A locked thing answers a tap instead of ignoring it: a small shake (none while motion is calmed)
// and a soft sound, so a child learns it is not open yet.
class LockedNudge {
 public:
  LockedNudge() = delete;
  static constexpr float kSeconds = 0.3f;
  static constexpr float kStrength = 0.1f;  // share of the size the shake reaches
  // Plays it on `object`; `shake` holds the running shake, which a new tap restarts from rest.
  static void Play(engine::GameObject* object, engine::TweenHandle& shake);
};
