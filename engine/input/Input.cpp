/*
 * Turns queued pointer, key and text events into state that can be polled for one frame, and into
 * pointer hooks called on components. The queue functions only append; ProcessFrame clears the
 * last frame's flags, applies the events in order and finally calls the key router. A pointer
 * event must pass the filter and the multi-touch check before it updates its Pointer, and only
 * then is it routed to the object pressed. ProcessFrame should run once a frame, after the clock
 * is set, because key repeats add up the frame time.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr int kKeySlots = 16;

struct QueuedEvent {
  bool isKey = false;
  bool isText = false;
  std::string text;
  Key key = Key::kBack;
  bool keyDown = false;
  Input::PointerPhase phase = Input::PointerPhase::kDown;
  Vector2 position;
  int id = 0;
  bool isTouch = false;
};

struct Pointer {
  int id = 0;
  bool isTouch = false;
  bool down = false;
  bool primary = false;  // the first finger: drives mouse button 0 and mousePosition
  Vector2 position;
  Vector2 pressPosition;
  Vector2 frameDelta;
  bool began = false, moved = false, ended = false;  // this frame
  Ref<GameObject> pressTarget;
  Ref<GameObject> pressedThisFrame;  // kept for the frame even when the press also ended in it
  bool pressOverUi = false;
  bool dragging = false;
  Ref<GameObject> dragHandler;
  Ref<GameObject> endDragHandler;
};

struct State {
  std::vector<QueuedEvent> queue;
  std::array<bool, kKeySlots> keyHeld{}, keyDown{}, keyUp{}, keyRepeat{}, keyUsed{};
  std::array<float, kKeySlots> heldFor{};  // seconds since the key went down
  bool anyKeyDown = false;
  // Holds finger ids, with -1 for the mouse; see Taken.
  std::vector<int> takenPointers;  // pointers whose press the filter took: their moves too
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  Vector2 mousePosition;
  Pointer mouse;                    // id 0, never removed
  std::vector<Pointer> touches;     // in the order the fingers went down
  std::vector<int> ignoredFingers;  // extra fingers while multi-touch is off
  bool accelPresent = false;
  Vector3 accel;
  std::string typed;  // this frame
  bool textInput = false;
};
// Each source file's State sits in an unnamed namespace, so it is a type of its own and gets its
// own place in the world.
State& S() {
  return World::Current().Get<State>();
}

int KeySlot(Key key) {
  // Values outside the table share the end slots: 16 or more lands in slot 15, a negative one in
  // slot 0.
  return std::clamp(static_cast<int>(key), 0, kKeySlots - 1);
}

// The result points into the touches vector, so it must not be kept across a push or an erase
// there. The mouse answers only to id 0.
Pointer* FindPointer(int id, bool isTouch) {
  auto& s = S();
  if (!isTouch) return id == 0 ? &s.mouse : nullptr;
  for (auto& t : s.touches)
    if (t.id == id) return &t;
  return nullptr;
}

// The nearest object from `from` upward with an enabled component answering `bit`.
GameObject* HandlerObject(GameObject* from, unsigned bit) {
  if (!from || from->IsDestroyed() || !from->activeInHierarchy()) return nullptr;
  for (GameObject* o = from; o; o = o->parent()) {
    // A destroyed ancestor ends the search; handlers above it are not tried.
    if (o->IsDestroyed()) return nullptr;
    for (auto& c : o->components())
      if (!c->IsDestroyed() && c->enabled() && (c->PointerHandlerMask() & bit)) return o;
  }
  return nullptr;
}

using Hook = void (Component::*)(const PointerEventData&);

// Calls the hook on every component of the object that answers it. A handler may destroy or
// deactivate the object, or add components, so everything is checked again before each call.
void Send(GameObject* target, unsigned bit, Hook hook, const PointerEventData& data) {
  if (!target) return;
  Ref<GameObject> keep(target);
  // Indexed, with the size read again each time, because a hook may add components and move the
  // list; those added are reached in this same loop.
  for (size_t i = 0; i < target->components().size(); ++i) {
    if (!keep || !target->activeInHierarchy()) return;
    Component* c = target->components()[i].get();
    if (c->IsDestroyed() || !c->enabled() || !(c->PointerHandlerMask() & bit)) continue;
    (c->*hook)(data);
  }
}

// Only the nearest object that handles the event receives it; it does not travel on to further
// ancestors.
void SendUp(const Ref<GameObject>& from, unsigned bit, Hook hook, const PointerEventData& data) {
  Send(HandlerObject(from.Get(), bit), bit, hook, data);
}

int SortingOrderOf(GameObject* o) {
  // An object with no sprite renderer on itself or above it sorts as 0.
  auto* r = o->GetComponentInParent<SpriteRenderer>();
  return r ? r->sortingOrder : 0;
}

// The collider under a screen point through the main camera: highest sorting order, and among
// equals the one later in the hierarchy (drawn on top).
GameObject* WorldHit(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vector2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (BoxCollider2D* c : Physics2D::OverlapPointAll(world, cam->cullingMask)) {
    int order = SortingOrderOf(c->gameObject());
    // With >= a later hit wins a tie: orders 2, 5, 5 pick the third.
    if (!best || order >= bestOrder) {
      best = c->gameObject();
      bestOrder = order;
    }
  }
  return best;
}

GameObject* UiHit(Vector2 screen) {
  return Input::uiRaycast() ? Input::uiRaycast()(screen) : nullptr;
}

PointerEventData DataOf(const Pointer& p, Vector2 delta) {
  PointerEventData d;
  d.pointerId = p.id;
  d.position = p.position;
  d.pressPosition = p.pressPosition;
  d.delta = delta;
  d.dragging = p.dragging;
  return d;
}

// The UI is asked first, and any hit there hides the world behind it, even if nothing in the UI
// handles the press. The target kept is the object hit, not its handler; the handler is looked up
// again for each event.
void RouteDown(Pointer& p) {
  GameObject* target = UiHit(p.position);
  p.pressOverUi = target != nullptr;
  if (!target) target = WorldHit(p.position);
  p.pressTarget = p.pressedThisFrame = target;
  SendUp(p.pressTarget, kHandlesPointerDown, &Component::OnPointerDown, DataOf(p, {}));
}

void RouteMove(Pointer& p, Vector2 delta) {
  // Measured from the press position, not per event, so slow movement adds up: with a threshold of
  // 10, a move to 6 away and then one to 11 away start the drag on the second.
  if (!p.dragging && (p.position - p.pressPosition).Length() > Input::dragThreshold()) {
    // The three handlers may be different ancestors. All are found before OnBeginDrag is sent,
    // since that hook may change the hierarchy.
    GameObject* t = p.pressTarget.Get();
    GameObject* begin = HandlerObject(t, kHandlesBeginDrag);
    GameObject* drag = HandlerObject(t, kHandlesDrag);
    GameObject* end = HandlerObject(t, kHandlesEndDrag);
    // Without anything to drag the press stays a tap, so a wobbly finger still presses a button.
    if (begin || drag || end) {
      p.dragging = true;
      p.dragHandler = drag;
      p.endDragHandler = end;
      Send(begin, kHandlesBeginDrag, &Component::OnBeginDrag, DataOf(p, delta));
    }
  }
  // The move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
  if (p.dragging) Send(p.dragHandler.Get(), kHandlesDrag, &Component::OnDrag, DataOf(p, delta));
}

void RouteUp(Pointer& p, Vector2 delta) {
  PointerEventData data = DataOf(p, delta);
  // Pointer up is sent first, whether a drag or a click follows. If its hook destroys or
  // deactivates the target, the click lookup below finds nothing and no click is sent.
  SendUp(p.pressTarget, kHandlesPointerUp, &Component::OnPointerUp, data);
  if (p.dragging) {
    Send(p.endDragHandler.Get(), kHandlesEndDrag, &Component::OnEndDrag, data);
  } else if (GameObject* click = HandlerObject(p.pressTarget.Get(), kHandlesClick)) {
    // A UI press only clicks when released over the same thing; a world press always does.
    if (!p.pressOverUi || HandlerObject(UiHit(p.position), kHandlesClick) == click)
      Send(click, kHandlesClick, &Component::OnPointerClick, data);
  }
  p.pressTarget.Reset();
  p.dragHandler.Reset();
  p.endDragHandler.Reset();
  p.dragging = false;
  p.pressOverUi = false;
}

void MoveTo(Pointer& p, Vector2 pos) {
  Vector2 delta = pos - p.position;
  // An event that does not change the position sends no hook and does not mark the pointer as
  // moved.
  if (delta == Vector2{}) return;
  p.position = pos;
  // Adds up over the frame for GetTouch: moves of 3 and 4 to the right give 7, while each hook
  // gets only its own event's delta.
  p.frameDelta = p.frameDelta + delta;
  p.moved = true;
  if (p.down) RouteMove(p, delta);
}

bool DrivesMouse(const Pointer& p) {
  return !p.isTouch || p.primary;
}

// The filter is asked only about a down from a pointer it does not already hold. Once it takes
// one, every event of that pointer is swallowed up to and including the up, so the game never sees
// half a press.
bool Taken(const QueuedEvent& e) {
  auto& s = S();
  // The mouse needs a key of its own, since its id 0 may also be a finger's.
  int key = e.isTouch ? e.id : -1;
  auto at = std::find(s.takenPointers.begin(), s.takenPointers.end(), key);
  bool taken = at != s.takenPointers.end();
  if (!taken && e.phase == Input::PointerPhase::kDown && Input::pointerFilter() &&
      Input::pointerFilter()(e.phase, e.position)) {
    s.takenPointers.push_back(key);
    return true;
  }
  if (taken && e.phase == Input::PointerPhase::kUp) s.takenPointers.erase(at);
  return taken;
}

void ApplyPointer(const QueuedEvent& e) {
  auto& s = S();
  using Phase = Input::PointerPhase;
  if (Taken(e)) return;
  if (e.isTouch) {
    // A finger refused at its down stays ignored until it lifts, even if the other fingers have
    // gone by then.
    auto ignored = std::find(s.ignoredFingers.begin(), s.ignoredFingers.end(), e.id);
    if (ignored != s.ignoredFingers.end()) {
      if (e.phase == Phase::kUp) s.ignoredFingers.erase(ignored);
      return;
    }
  }
  Pointer* p = FindPointer(e.isTouch ? e.id : 0, e.isTouch);
  switch (e.phase) {
    case Phase::kDown: {
      if (p && p->down) {  // a repeated down: treat it as a move
        MoveTo(*p, e.position);
        break;
      }
      // A finger that lifted earlier in this frame is still in the list, so pressing again under
      // the same id reuses its entry and its primary flag.
      if (!p) {
        bool anyDown = std::any_of(s.touches.begin(), s.touches.end(),
                                   [](const Pointer& t) { return t.down; });
        if (!Input::multiTouchEnabled() && anyDown) {
          s.ignoredFingers.push_back(e.id);
          return;
        }
        Pointer t;
        t.id = e.id;
        t.isTouch = true;
        // Primary is decided once, at the down. If the first finger lifts while a second stays,
        // neither the second nor a third joining it drives the mouse; that takes a press made with
        // no finger down.
        t.primary = !anyDown;
        s.touches.push_back(t);
        // Taken only after the push, which may have moved the whole list.
        p = &s.touches.back();
      }
      if (!p->isTouch) MoveTo(*p, e.position);  // the mouse may have moved since its last event
      p->down = true;
      p->began = true;
      p->ended = false;
      p->position = p->pressPosition = e.position;
      p->dragging = false;
      // Polled state is updated before routing, so a hook that reads the mouse already sees this
      // press.
      if (DrivesMouse(*p)) {
        s.mouseHeld = s.mouseDown = true;
        s.mousePosition = e.position;
      }
      RouteDown(*p);
      break;
    }
    case Phase::kMove:
      if (!p) break;  // a finger we never saw go down
      MoveTo(*p, e.position);
      // The mouse moves the position even with no button held; a finger does so only while it is
      // down and primary.
      if (DrivesMouse(*p) && (p->down || !p->isTouch)) s.mousePosition = p->position;
      break;
    case Phase::kUp: {
      if (!p || !p->down) break;
      // Released somewhere else without a move in between (left the window): move there first.
      MoveTo(*p, e.position);
      // Cleared only after the move above, so that move is still routed and can start a drag. A
      // release far from the press thus ends as a drag, not a click, if something there handles
      // dragging.
      p->down = false;
      p->ended = true;
      if (DrivesMouse(*p)) {
        s.mouseHeld = false;
        s.mouseUp = true;
        s.mousePosition = p->position;
      }
      RouteUp(*p, {});
      break;
    }
  }
}

void ApplyKey(const QueuedEvent& e) {
  auto& s = S();
  int k = KeySlot(e.key);
  // Only changes count: a down for a key already held and an up for one not held are dropped. A
  // press and release within one frame leave both keyDown and keyUp set, with keyHeld false.
  if (e.keyDown && !s.keyHeld[k]) {
    // The press itself counts as the first repeat, so code that polls GetKeyRepeat needs no
    // separate check for the press.
    s.keyHeld[k] = s.keyDown[k] = s.keyRepeat[k] = true;
    s.heldFor[k] = 0;
    s.anyKeyDown = true;
  } else if (!e.keyDown && s.keyHeld[k]) {
    s.keyHeld[k] = false;
    s.keyUp[k] = true;
  }
}

// Runs before the frame's events, so a key pressed in this frame starts counting its held time in
// the next one.
void BeginFrame() {
  auto& s = S();
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.keyUsed.fill(false);
  s.anyKeyDown = false;
  for (int k = 0; k < kKeySlots; ++k) {
    s.keyRepeat[k] = false;
    if (!s.keyHeld[k]) continue;
    float before = s.heldFor[k];
    s.heldFor[k] += Time::unscaledDeltaTime();
    // Repeats fall at kRepeatDelay + n * kRepeatEvery; one frame crosses at most one.
    auto ticks = [](float t) {
      return t < Input::kRepeatDelay
                 ? -1
                 : static_cast<int>((t - Input::kRepeatDelay) / Input::kRepeatEvery);
    };
    // True when the held time passes a repeat point in this frame. With a delay of 0.5 and a step
    // of 0.1, going from 0.48 to 0.52 takes the tick from -1 to 0 and fires; going on to 0.56
    // stays at 0 and does not.
    s.keyRepeat[k] = ticks(s.heldFor[k]) > ticks(before);
  }
  s.mouseDown = s.mouseUp = false;
  s.typed.clear();
  // Lifted fingers stay listed through the frame of their release so GetTouch can report it, and
  // go here at the start of the next.
  std::erase_if(s.touches, [](const Pointer& t) { return !t.down; });
  auto clear = [](Pointer& p) {
    p.began = p.moved = p.ended = false;
    p.pressedThisFrame.Reset();
    p.frameDelta = {};
  };
  clear(s.mouse);
  for (auto& t : s.touches) clear(t);
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  return S().keyDown[KeySlot(key)] && !S().keyUsed[KeySlot(key)];
}
bool Input::GetKeyRepeat(Key key) {
  return S().keyRepeat[KeySlot(key)] && !S().keyUsed[KeySlot(key)];
}
// Hides the key from GetKeyDown and GetKeyRepeat for the rest of the frame, so one press is not
// acted on twice. GetKey, GetKeyUp and AnyKeyDown still report it.
void Input::UseKey(Key key) {
  S().keyUsed[KeySlot(key)] = true;
}
bool Input::AnyKeyDown() {
  return S().anyKeyDown;
}
bool Input::GetKey(Key key) {
  return S().keyHeld[KeySlot(key)];
}
bool Input::GetKeyUp(Key key) {
  return S().keyUp[KeySlot(key)];
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().mouseUp;
}
Vector2 Input::mousePosition() {
  return S().mousePosition;
}

int Input::touchCount() {
  return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
  auto& touches = S().touches;
  // An index out of range gives a default Touch rather than an error.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  const Pointer& p = touches[index];
  Touch t;
  t.fingerId = p.id;
  t.position = p.position;
  t.deltaPosition = p.frameDelta;
  // Ended comes first: a finger that went down and up within one frame reports kEnded, not kBegan.
  t.phase = p.ended   ? Touch::Phase::kEnded
            : p.began ? Touch::Phase::kBegan
            : p.moved ? Touch::Phase::kMoved
                      : Touch::Phase::kStationary;
  return t;
}

Vector3 Input::acceleration() {
  return S().accel;
}
bool Input::accelerometerPresent() {
  return S().accelPresent;
}

void Input::QueuePointer(PointerPhase phase, Vector2 screen, int id, bool isTouch) {
  QueuedEvent e;
  e.phase = phase;
  e.position = screen;
  e.id = isTouch ? id : 0;
  e.isTouch = isTouch;
  S().queue.push_back(e);
}

void Input::QueueKey(Key key, bool down) {
  QueuedEvent e;
  e.isKey = true;
  e.key = key;
  e.keyDown = down;
  S().queue.push_back(e);
}

// Takes effect at once instead of going through the queue; without a sensor the reading is zero.
void Input::SetAcceleration(bool present, Vector3 g) {
  S().accelPresent = present;
  S().accel = present ? g : Vector3{};
}

void Input::QueueText(const std::string& utf8) {
  QueuedEvent e;
  e.isText = true;
  e.text = utf8;
  S().queue.push_back(std::move(e));
}

const std::string& Input::inputString() {
  return S().typed;
}

void Input::SetTextInput(bool active, bool digits) {
  // The hook is called only when the active state changes, so repeating the same request does
  // nothing.
  if (S().textInput == active) return;
  S().textInput = active;
  if (auto& hook = textInputHook()) hook(active, digits);
}

bool Input::textInputActive() {
  return S().textInput;
}

void Input::ProcessFrame() {
  auto& s = S();
  BeginFrame();
  // Handlers may queue more input; that waits for the next frame.
  std::vector<QueuedEvent> events;
  // Swapping leaves the live queue empty, so handlers can append to it without disturbing the loop
  // below.
  events.swap(s.queue);
  for (const QueuedEvent& e : events) {
    if (e.isText)
      s.typed += e.text;
    else if (e.isKey)
      ApplyKey(e);
    else
      ApplyPointer(e);
  }
  // Runs after all events, so the router sees the frame's complete key state.
  if (auto& route = keyRouter()) route();
}

void Input::Reset() {
  auto& s = S();
  // Also drops events still queued and forgets held keys and pointers without sending any up or
  // end-drag hooks.
  s = State{};
}

bool Input::IsPointerOverUI() {
  return UiHit(S().mousePosition) != nullptr;
}

bool Input::IsPointerOverUI(int pointerId, bool isTouch) {
  Pointer* p = FindPointer(pointerId, isTouch);
  return p && UiHit(p->position) != nullptr;
}

// While the pointer is held this is the object first hit, wherever the pointer has moved since.
// After the release it is null, unless the press also began in this frame, so a quick tap can
// still be seen by polling.
GameObject* Input::PressTarget(int pointerId, bool isTouch) {
  Pointer* p = FindPointer(pointerId, isTouch);
  if (!p) return nullptr;
  if (p->down) return p->pressTarget.Get();
  return p->began ? p->pressedThisFrame.Get() : nullptr;
}

}  // namespace engine
