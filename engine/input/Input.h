#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Key { kBack, kF11, kSpace, kReturn, kBackspace };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // logical screen pixels, origin bottom-left
  enum class Phase { kBegan, kMoved, kStationary, kEnded } phase = Phase::kBegan;
  Vector2 deltaPosition;  // movement this frame
};

// Input state of the current frame, filled by the backend at the start of each frame and routed to
// scene objects as pointer events (UI first, then 2D colliders through the main camera).
struct Input {
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Button 0 is the mouse's left button; the first finger drives it too.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The mouse, or the first finger while one is down.
  static Vector2 mousePosition();
  // Fingers down this frame, including the ones lifted this frame (phase kEnded).
  static int touchCount();
  static Touch GetTouch(int index);
  // With multi-touch off only the first finger is seen.
  static inline bool multiTouchEnabled = true;
  static Vector3 acceleration();
  static bool accelerometerPresent();
  // Text typed this frame (UTF-8), for the focused text field.
  static const std::string& inputString();
  // Asks the platform for its on-screen keyboard (digits only where it offers such a layout).
  static void SetTextInput(bool active, bool digits);
  static bool textInputActive();

  // Backend side: raw events of this frame, then routing.
  enum class PointerPhase { kDown, kMove, kUp };
  // The mouse is pointer 0 (isTouch false); fingers keep their own ids. Events are applied in the
  // order queued at the next ProcessFrame, so a down and an up queued together both take effect.
  static void QueuePointer(PointerPhase phase, Vector2 screen, int id, bool isTouch);
  static void QueueKey(Key key, bool down);
  static void SetAcceleration(bool present, Vector3 g);
  static void QueueText(const std::string& utf8);
  // Installed by the window backend: starts or stops the platform's text input.
  static inline std::function<void(bool active, bool digits)> textInputHook;
  // Frame step 1: applies the queued events and routes pointer events to their targets.
  static void ProcessFrame();
  // Drops all input state and queued events; leaves the settings and uiRaycast alone.
  static void Reset();
  // Pixels a pointer must travel before a press becomes a drag.
  static inline float dragThreshold = 10;

  // Installed by the UI system: the topmost UI object under a screen point that catches rays, or
  // null. Asked before the 2D world.
  static inline std::function<GameObject*(Vector2 screen)> uiRaycast;
  // Whether the mouse (or first finger) is over a UI object that catches rays.
  static bool IsPointerOverUI();
  // The same for one pointer at its current position; false for an unknown pointer.
  static bool IsPointerOverUI(int pointerId, bool isTouch);
  // What a pointer that is down pressed on (the raycast hit), or null. A press released in the
  // frame it began (a quick click) still reports its target for that frame.
  static GameObject* PressTarget(int pointerId, bool isTouch);
};

}  // namespace engine
