#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
struct DrawList;

// Something the keyboard (or one switch) can reach, with what its keys do.
struct FocusTarget {
  Ref<GameObject> object;
  Rect rect;                    // logical screen pixels: what the ring goes round
  std::function<void()> press;  // Return, and a one-switch select
  std::function<void()> turn;   // Space; without it Space presses
  // Left / Right on something with a value (a slider): true when it used the key.
  std::function<bool(int step)> adjust;
  bool held = false;  // drawn with the "held" ring (a piece picked up), whether focused or not
};

// A part of the screen that offers its own targets (a board's pieces and sums) before the
// interface's buttons. Asked every frame while the focus is in use.
class FocusScope : public Component {
 public:
  FocusScope();
  ~FocusScope() override;
  FocusScope(const FocusScope&) = delete;
  FocusScope& operator=(const FocusScope&) = delete;
  // Called while the focus is in use: this scope's targets, in Tab order.
  virtual std::vector<FocusTarget> FocusTargets() = 0;
  // Called each frame: true while the scope holds something (a picked-up piece). Then only its own
  // targets are offered, and its held ring is drawn even when no key has been used.
  virtual bool Holding() const { return false; }
  // Called on Escape / back: true when the scope used it (put the held thing back).
  virtual bool OnFocusCancel() { return false; }
};

// Keyboard focus for every screen: Tab / Shift+Tab walk the targets, the arrows go to the nearest
// one in that direction, Return presses, Space turns (or presses). The interface's reachable
// buttons are targets by themselves: an active, interactable selectable on the screen that a tap
// at its centre would reach, so whatever covers it (a panel's dim) also hides it from the keys.
// The ring only shows once a key has been used, and goes when the pointer is used again.
//
// With scanning on (one switch) the focus moves on by itself and any key, tap or click selects
// what is focused; the pointer then presses nothing else.
class Focus {
 public:
  // Installs the input hooks; the UI system calls it with its own.
  static void Install();
  static void Uninstall();

  // What has the focus while the ring shows (keys used, or scanning); otherwise null.
  static GameObject* Focused();
  // This frame's targets in Tab order.
  static std::vector<FocusTarget> Targets();
  // Moves the focus there (shows the ring); false when it is no target now.
  static bool SetFocus(GameObject* object);

  // One-switch scanning: seconds per step, 0 for off.
  static void SetScanInterval(float seconds);
  static float ScanInterval();

  // Appends the rings over everything else (the UI system calls it last).
  static void CollectRing(DrawList& list);
  // The ring: a bright band between two dark ones, so some part of it stands out on any ground,
  // even where the ground itself changes from light to dark under the ring.
  static constexpr Color kRingDark{0.09f, 0.06f, 0.25f, 1};
  static constexpr Color kRingBright{1.0f, 0.92f, 0.35f, 1};
  static constexpr Color kHeldBright{1, 1, 1, 1};
  static constexpr float kRingEdge = 2;  // pixels: the inner dark line
  static constexpr float kRingBand = 4;  // pixels: the bright band and the outer dark one
  static constexpr float kRingWidth = kRingEdge + 2 * kRingBand;
  static constexpr float kRingGap = 3;  // between the target and the ring

  // The neighbour of `from` in a direction (dx, dy one of -1, 0, 1), or -1: nearest along that
  // way, sideways distance counting double.
  static int Nearest(const std::vector<Rect>& rects, int from, int dx, int dy);
};

}  // namespace engine
