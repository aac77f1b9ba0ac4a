#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Key { kBack, kF11, kSpace, kReturn };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // logical screen pixels, origin bottom-left
  enum class Phase { kBegan, kMoved, kStationary, kEnded } phase = Phase::kBegan;
};

// Input state of the current frame, filled by the backend at the start of each frame and routed to
// scene objects as pointer events (UI first, then 2D colliders through the main camera).
struct Input {
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  // With multi-touch off only the first finger is seen.
  static inline bool multiTouchEnabled = true;
  static Vector3 acceleration();
  static bool accelerometerPresent();

  // Backend side: raw events of this frame, then routing.
  enum class PointerPhase { kDown, kMove, kUp };
  static void QueuePointer(PointerPhase phase, Vector2 screen, int id, bool isTouch);
  static void QueueKey(Key key, bool down);
  static void SetAcceleration(bool present, Vector3 g);
  // Frame step 1: applies the queued events and routes pointer events to their targets.
  static void ProcessFrame();
  static void Reset();
  // Pixels a pointer must travel before a press becomes a drag.
  static inline float dragThreshold = 10;

  // Installed by the UI system: the topmost UI object under a screen point that catches rays, or
  // null. Asked before the 2D world.
  static inline std::function<GameObject*(Vector2 screen)> uiRaycast;
};

}  // namespace engine
