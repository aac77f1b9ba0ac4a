#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class GameObject;

// kBack is the platform's back key and Escape; kShift is either shift key (Shift+Tab steps back).
enum class Key {
  kBack,
  kF11,
  kSpace,
  kReturn,
  kBackspace,
  kTab,
  kShift,
  kLeft,
  kRight,
  kUp,
  kDown
};

struct Touch {
  int fingerId = 0;
  Vector2 position;  // logical screen pixels, origin bottom-left
  enum class Phase { kBegan, kMoved, kStationary, kEnded } phase = Phase::kBegan;
  Vector2 deltaPosition;  // movement this frame
};

// Input state of the current frame, filled by the backend at the start of each frame and routed to
// scene objects as pointer events (UI first, then 2D colliders through the main camera).
struct Input {
  enum class PointerPhase { kDown, kMove, kUp };

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Down this frame, or held long enough to repeat: after kRepeatDelay, then every kRepeatEvery
  // seconds, so a held arrow walks on at a pace a child can follow and a held Return never does.
  static bool GetKeyRepeat(Key key);
  static constexpr float kRepeatDelay = 0.5f;
  static constexpr float kRepeatEvery = 0.2f;
  // Marks a key's press of this frame as used: later GetKeyDown / GetKeyRepeat calls see none.
  static void UseKey(Key key);
  // Whether any key went down this frame (used or not).
  static bool AnyKeyDown();
  // Button 0 is the mouse's left button; the first finger drives it too.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The mouse, or the first finger while one is down.
  static Vector2 mousePosition();
  // Fingers down this frame, including the ones lifted this frame (phase kEnded).
  static int touchCount();
  static Touch GetTouch(int index);
  // The world's switches and the hooks other rooms install; Reset leaves them alone.
  struct Settings {
    bool multiTouchEnabled = true;
    float dragThreshold = 10;
    std::function<void(bool active, bool digits)> textInputHook;
    std::function<GameObject*(Vector2 screen)> uiRaycast;
    std::function<bool(PointerPhase phase, Vector2 screen)> pointerFilter;
    std::function<void()> keyRouter;
  };
  static Settings& settings() { return World::Current().Get<Settings>(); }

  // With multi-touch off only the first finger is seen.
  static bool& multiTouchEnabled() { return settings().multiTouchEnabled; }
  static Vector3 acceleration();
  static bool accelerometerPresent();
  // Text typed this frame (UTF-8), for the focused text field.
  static const std::string& inputString();
  // Asks the platform for its on-screen keyboard (digits only where it offers such a layout).
  static void SetTextInput(bool active, bool digits);
  static bool textInputActive();

  // Backend side: raw events of this frame, then routing.
  // The mouse is pointer 0 (isTouch false); fingers keep their own ids. Events are applied in the
  // order queued at the next ProcessFrame, so a down and an up queued together both take effect.
  static void QueuePointer(PointerPhase phase, Vector2 screen, int id, bool isTouch);
  static void QueueKey(Key key, bool down);
  static void SetAcceleration(bool present, Vector3 g);
  static void QueueText(const std::string& utf8);
  // Installed by the window backend: starts or stops the platform's text input.
  static std::function<void(bool active, bool digits)>& textInputHook() {
    return settings().textInputHook;
  }
  // Frame step 1: applies the queued events and routes pointer events to their targets.
  static void ProcessFrame();
  // Drops all input state and queued events; leaves the settings and uiRaycast alone.
  static void Reset();
  // Pixels a pointer must travel before a press becomes a drag.
  static float& dragThreshold() { return settings().dragThreshold; }

  // Installed by the UI system: the topmost UI object under a screen point that catches rays, or
  // null. Asked before the 2D world.
  static std::function<GameObject*(Vector2 screen)>& uiRaycast() { return settings().uiRaycast; }
  // Installed by the focus system: sees each pointer event before it is routed and returns true to
  // take it (one-switch play, where a tap anywhere selects). Then nothing under it is pressed.
  static std::function<bool(PointerPhase phase, Vector2 screen)>& pointerFilter() {
    return settings().pointerFilter;
  }
  // Installed by the focus system: runs at the end of frame step 1, once this frame's keys are in,
  // so keys it uses are already marked when components read them.
  static std::function<void()>& keyRouter() { return settings().keyRouter; }
  // Whether the mouse (or first finger) is over a UI object that catches rays.
  static bool IsPointerOverUI();
  // The same for one pointer at its current position; false for an unknown pointer.
  static bool IsPointerOverUI(int pointerId, bool isTouch);
  // What a pointer that is down pressed on (the raycast hit), or null. A press released in the
  // frame it began (a quick click) still reports its target for that frame.
  static GameObject* PressTarget(int pointerId, bool isTouch);
};

}  // namespace engine
