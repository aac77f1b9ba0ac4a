/*
 * Moves a keyboard or one-switch focus over whatever can be pressed on the screen, and draws a
 * ring round it. Install hooks Route to the keys, FilterPointer to the pointer and ring drawing to
 * the end of the UI's own. Route gathers the targets afresh, finds the remembered object among
 * them and then moves, presses or scans; no target list is kept between calls. The hooks and the
 * public calls meet in one State per world, where a pointer press leaves its mark for the next
 * Route.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct State {
  Ref<GameObject> focused;
  bool active = false;  // a key has been used since the pointer last was
  float scanInterval = 0;
  // Unscaled seconds since the last scan step or select.
  float scanTimer = 0;
  bool selectRequested = false;  // a tap or click while scanning
};
// The state belongs to the current world, so focus and scanning do not carry over into another
// one.
State& S() {
  return World::Current().Get<State>();
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Camera::screenWidth()) &&
         p.y <= static_cast<float>(Camera::screenHeight());
}

// An object counts as inside itself; a null object is inside nothing.
bool Inside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A tap at the target's centre would reach it: on the screen and, for an interface object, the
// topmost UI there is it; for a world object no UI lies over it.
bool Reachable(const FocusTarget& t, bool isUi) {
  GameObject* o = t.object.Get();
  if (!o || !o->activeInHierarchy()) return false;
  Vector2 c = t.rect.Center();
  if (!OnScreen(c)) return false;
  // The hit may be a child of the target, such as its label, which is why interface targets are
  // compared through Inside.
  GameObject* hit = UiSystem::Raycast(c);
  return isUi ? Inside(hit, o) : hit == nullptr;
}

// Each drawn frame asks whether a scope holds something.
bool AnyScopeHolding() {
  const std::vector<FocusScope*>& scopes = WorldList<FocusScope>();
  return std::any_of(scopes.begin(), scopes.end(),
                     [](FocusScope* s) { return s->isActiveAndEnabled() && s->Holding(); });
}

std::vector<FocusScope*> ActiveScopes() {
  std::vector<FocusScope*> out;
  for (FocusScope* s : SceneManager::FindObjectsOfType<FocusScope>())
    if (s->isActiveAndEnabled()) out.push_back(s);
  return out;
}

FocusScope* HoldingScope() {
  for (FocusScope* s : ActiveScopes())
    if (s->Holding()) return s;
  return nullptr;
}

// Builds a target for each interactable selectable that has a rect and can be reached.
std::vector<FocusTarget> UiTargets() {
  std::vector<FocusTarget> out;
  for (Selectable* s : SceneManager::FindObjectsOfType<Selectable>()) {
    if (!s->IsInteractable()) continue;
    auto* rt = s->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    FocusTarget t;
    t.object = s->gameObject();
    t.rect = rt->ScreenRect();
    // The closures can run after the selectable is gone, so they hold a Ref and test it before
    // each use.
    Ref<Selectable> ref(s);
    t.press = [ref] {
      if (ref) ref->Click();
    };
    t.adjust = [ref](int step) { return ref && ref->Adjust(step); };
    // Empty rects are dropped first, which also saves them the raycast.
    if (t.rect.w > 0 && t.rect.h > 0 && Reachable(t, true)) out.push_back(std::move(t));
  }
  // Reading order: rows from the top, left to right in a row.
  constexpr float kRow = 24;
  std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) {
    Vector2 ca = a.rect.Center(), cb = b.rect.Center();
    if (std::abs(ca.y - cb.y) > kRow) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return out;
}

// Lists scope targets before interface ones, which sets the Tab order. With a scope holding, the
// other scopes are not asked at all. Each candidate costs a raycast, so callers leave early when
// they can.
std::vector<FocusTarget> Gather() {
  std::vector<FocusTarget> out;
  FocusScope* holding = HoldingScope();
  for (FocusScope* scope : holding ? std::vector<FocusScope*>{holding} : ActiveScopes())
    for (FocusTarget& t : scope->FocusTargets())
      if (Reachable(t, false)) out.push_back(std::move(t));
  // While something is held only its scope's targets count, unless a panel covers them all.
  if (holding && !out.empty()) return out;
  for (FocusTarget& t : UiTargets()) out.push_back(std::move(t));
  return out;
}

// Returns -1 for null as well as for an object that is no longer a target, so a lost focus and no
// focus are handled alike.
int IndexOf(const std::vector<FocusTarget>& targets, const GameObject* o) {
  if (!o) return -1;
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object.Get() == o) return static_cast<int>(i);
  return -1;
}

void Press(FocusTarget& t) {
  if (t.press) t.press();
}

void UseAllKeys() {
  for (Key k : {Key::kBack, Key::kSpace, Key::kReturn, Key::kBackspace, Key::kTab, Key::kLeft,
                Key::kRight, Key::kUp, Key::kDown})
    Input::UseKey(k);
}

// One scanning frame: either a select or a step of the timer, not both. A select with nothing
// focused only focuses the first target, so the user sees what the next one will press.
void Scan(State& st, std::vector<FocusTarget>& targets, int at) {
  bool select = st.selectRequested || Input::AnyKeyDown();
  // Cleared even when there is nothing to press, so an old tap cannot select a target that appears
  // later.
  st.selectRequested = false;
  if (select) {
    UseAllKeys();
    // The focused target gets a full interval again after a select.
    st.scanTimer = 0;
    if (at >= 0)
      Press(targets[static_cast<size_t>(at)]);
    else if (!targets.empty())
      st.focused = targets.front().object;
    return;
  }
  if (targets.empty()) return;
  st.scanTimer += Time::unscaledDeltaTime();
  if (at < 0) {
    st.focused = targets.front().object;
    st.scanTimer = 0;
  } else if (st.scanTimer >= st.scanInterval) {
    // Wraps at the end: with 3 targets, index 2 goes to 3 % 3 = 0.
    st.focused = targets[static_cast<size_t>(at + 1) % targets.size()].object;
    st.scanTimer = 0;
  }
}

// Handles one frame of keys. The order matters: cancelling comes first and needs no targets,
// scanning takes over all other handling, and typing keeps its keys before any are used up here.
void Route() {
  auto& st = S();
  bool scanning = st.scanInterval > 0;
  // The key is used up only if the scope accepts the cancel; otherwise it stays for other readers.
  // While scanning, Back is left to Scan.
  if (Input::GetKeyDown(Key::kBack) && !scanning)
    if (FocusScope* holding = HoldingScope(); holding && holding->OnFocusCancel())
      Input::UseKey(Key::kBack);
  // A quick Shift+Tab may press and release Shift within one frame.
  const bool shift = Input::GetKey(Key::kShift) || Input::GetKeyDown(Key::kShift);
  const bool tab = Input::GetKeyRepeat(Key::kTab);
  // Opposite arrows held together cancel out to 0.
  const int dx =
      (Input::GetKeyRepeat(Key::kRight) ? 1 : 0) - (Input::GetKeyRepeat(Key::kLeft) ? 1 : 0);
  const int dy =
      (Input::GetKeyRepeat(Key::kUp) ? 1 : 0) - (Input::GetKeyRepeat(Key::kDown) ? 1 : 0);
  const bool ret = Input::GetKeyDown(Key::kReturn);
  const bool space = Input::GetKeyDown(Key::kSpace);
  // Most of the cost is in Gather, so frames without a relevant key stop here. Scanning goes on,
  // because its timer must run without keys.
  if (!scanning && !tab && !dx && !dy && !ret && !space) return;

  std::vector<FocusTarget> targets = Gather();
  int at = IndexOf(targets, st.focused.Get());
  if (scanning) {
    Scan(st, targets, at);
    return;
  }
  // A text field that is being typed in keeps its keys; Tab still moves on.
  if (Input::textInputActive() && !tab) return;
  // Comes before the keys are used up, so a screen without targets leaves them to others.
  if (targets.empty()) return;
  for (Key k :
       {Key::kTab, Key::kLeft, Key::kRight, Key::kUp, Key::kDown, Key::kReturn, Key::kSpace})
    Input::UseKey(k);
  int n = static_cast<int>(targets.size());
  // The first key only shows where the focus is.
  if (!st.active || at < 0) {
    st.active = true;
    // The remembered object is kept if it is still a target; otherwise at is -1 and the first
    // target is taken.
    st.focused = targets[static_cast<size_t>(std::max(at, 0))].object;
    return;
  }
  FocusTarget& current = targets[static_cast<size_t>(at)];
  if (tab) {
    // Tab out of a field being typed in ends the typing, so Return then presses what is next.
    if (auto* field = current.object->GetComponent<InputField>(); field && field->isFocused())
      field->DeactivateInputField();
    // Adding n - 1 steps back without a negative remainder: from 0 of 3, Shift+Tab gives (0 + 2) %
    // 3 = 2.
    st.focused = targets[static_cast<size_t>((at + (shift ? n - 1 : 1)) % n)].object;
  } else if (dx || dy) {
    // A value control gets Left and Right first. The focus moves on only when it declines the
    // step; diagonals skip it.
    if (dx && !dy && current.adjust && current.adjust(dx)) return;
    std::vector<Rect> rects;
    for (auto& t : targets) rects.push_back(t.rect);
    if (int next = Focus::Nearest(rects, at, dx, dy); next >= 0)
      st.focused = targets[static_cast<size_t>(next)].object;
  } else if (ret) {
    Press(current);
  } else if (space) {
    if (current.turn)
      current.turn();
    else
      Press(current);
  }
}

// Returns true to keep the pointer from the interface. While scanning, a press becomes a select
// request that the next Scan picks up. Otherwise a press only hides the ring: the focused object
// is remembered, so the next key shows it there again.
bool FilterPointer(Input::PointerPhase phase, Vector2) {
  auto& st = S();
  if (st.scanInterval > 0) {
    if (phase == Input::PointerPhase::kDown) st.selectRequested = true;
    return true;
  }
  if (phase == Input::PointerPhase::kDown) st.active = false;
  return false;
}

void Ring(DrawList& list, Rect r, float gap, Color bright) {
  // A bright band between two dark ones.
  auto band = [&](float inset, float width, Color c) {
    float x0 = r.x - inset - width, y0 = r.y - inset - width;
    float w = r.w + 2 * (inset + width), h = r.h + 2 * (inset + width);
    auto rect = [&](float x, float y, float rw, float rh) {
      DrawItem d;
      d.kind = DrawItem::Kind::kRect;
      d.center = {x + rw * 0.5f, y + rh * 0.5f};
      d.size = {rw, rh};
      d.color = c;
      list.items.push_back(d);
    };
    rect(x0, y0, w, width);
    rect(x0, y0 + h - width, w, width);
    rect(x0, y0 + width, width, h - 2 * width);
    rect(x0 + w - width, y0 + width, width, h - 2 * width);
  };
  // Each band starts where the one before ends: with gap 3 they cover 3 to 5, 5 to 9 and 9 to 13
  // pixels out.
  band(gap, Focus::kRingEdge, Focus::kRingDark);
  band(gap + Focus::kRingEdge, Focus::kRingBand, bright);
  band(gap + Focus::kRingEdge + Focus::kRingBand, Focus::kRingBand, Focus::kRingDark);
}

}  // namespace

// Scopes enter the world's list themselves, so AnyScopeHolding can ask them each drawn frame
// without a scene search. The destructor must take them out, as the list holds plain pointers.
FocusScope::FocusScope() {
  WorldList<FocusScope>().push_back(this);
}

FocusScope::~FocusScope() {
  std::erase(WorldList<FocusScope>(), this);
}

void Focus::Install() {
  Input::keyRouter() = Route;
  Input::pointerFilter() = FilterPointer;
  // This calls the UI's collector itself, so the rings are appended after its items and lie over
  // them.
  DrawList::uiCollector() = [](DrawList& list) {
    UiSystem::Collect(list);
    CollectRing(list);
  };
}

void Focus::Uninstall() {
  Input::keyRouter() = nullptr;
  Input::pointerFilter() = nullptr;
}

GameObject* Focus::Focused() {
  auto& st = S();
  return st.active || st.scanInterval > 0 ? st.focused.Get() : nullptr;
}

std::vector<FocusTarget> Focus::Targets() {
  return Gather();
}

// Tests against a fresh list. Null or an unreachable object returns false and leaves the present
// focus as it was.
bool Focus::SetFocus(GameObject* object) {
  auto targets = Gather();
  if (IndexOf(targets, object) < 0) return false;
  auto& st = S();
  st.focused = object;
  st.active = true;
  st.scanTimer = 0;
  return true;
}

void Focus::SetScanInterval(float seconds) {
  auto& st = S();
  float s = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  // Setting the same interval again must not restart the running step.
  if (s == st.scanInterval) return;
  st.scanInterval = s;
  st.scanTimer = 0;
  // A tap from before the change must not count as a select afterwards.
  st.selectRequested = false;
}

float Focus::ScanInterval() {
  return S().scanInterval;
}

void Focus::CollectRing(DrawList& list) {
  GameObject* focused = Focused();
  // Skips Gather and its raycasts on frames that have no ring to draw.
  if (!focused && !AnyScopeHolding()) return;
  for (const FocusTarget& t : Gather()) {
    if (t.held) Ring(list, t.rect, kRingGap, kHeldBright);
    // A held and focused target gets both rings: the second starts at 3 + 10 = 13, just outside
    // the first. Gathered objects are non-null, so a null focus matches none.
    if (t.object.Get() == focused)
      Ring(list, t.rect, kRingGap + (t.held ? kRingWidth : 0), kRingBright);
  }
}

// Scores each centre by its distance along the direction plus twice its sideways offset; the
// lowest wins and ties keep the earlier index. Going right, an offset of (100, 0) scores 100 and
// beats (40, 40), which scores 40 + 80 = 120.
int Focus::Nearest(const std::vector<Rect>& rects, int from, int dx, int dy) {
  if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
  Vector2 c = rects[static_cast<size_t>(from)].Center();
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    Vector2 d = rects[i].Center() - c;
    float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
    float side = dx ? std::abs(d.y) : std::abs(d.x);
    // For a diagonal, the cross product measures how far the centre strays from that line.
    if (dx && dy) side = std::abs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
    // Centres behind, level or at most one pixel ahead do not count as lying in that direction.
    if (along <= 1) continue;
    float score = along + 2 * side;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

}  // namespace engine
