/*
 * Runs work that components put off until later: named delayed calls and coroutines, both kept in
 * a per-world State. A frame step collects the due calls, runs them in order of due time, then
 * resumes the routines whose wait is over; a second pass at the frame's end resumes only
 * end-of-frame waits. Callbacks may start, stop or cancel anything, so stopping only marks an
 * entry, and Compact erases the marked ones once no loop is running. The Component members at the
 * bottom pass themselves as owner.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The end is fixed when the wait begins: 0.5 seconds asked for at time 2.0 gives 2.5. IsDue must
// compare it with the same clock that set it, which is why the two waits have separate kinds.
void Routine::promise_type::SetWait(WaitForSeconds w) {
  wait = WaitKind::kSeconds;
  resumeAt = Time::time() + w.seconds;
}
void Routine::promise_type::SetWait(WaitForSecondsRealtime w) {
  wait = WaitKind::kRealSeconds;
  resumeAt = Time::realtimeSinceStartup() + w.seconds;
}

namespace {

struct DelayedCall {
  Ref<Component> owner;
  // Compared as an address only, to match entries to their component; whether that component is
  // still alive is asked of owner.
  const Component* ownerPtr;
  std::string name;
  double due;
  float interval;
  // Breaks ties between calls with the same due time, so they run in the order they were added.
  uint64_t seq;
  std::function<void()> fn;
  bool cancelled = false;
};

struct RoutineEntry {
  uint64_t id;
  Ref<Component> owner;
  const Component* ownerPtr;
  Routine::Handle handle;
  int suspendedFrame;
  bool dead = false;
  bool running = false;
};

struct State {
  std::vector<std::unique_ptr<DelayedCall>> calls;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  uint64_t nextSeq = 0;
  uint64_t nextRoutineId = 0;
  int runningCalls = 0;
  int runningRoutines = 0;

  void Clear() {
    calls.clear();
    // The handles are plain, so the coroutine frames must be destroyed by hand before their
    // entries go. One that is executing is left alone, as only a suspended coroutine may be
    // destroyed.
    for (auto& r : routines)
      if (r->handle && !r->running) r->handle.destroy();
    routines.clear();
  }
  ~State() { Clear(); }
};
State& S() {
  return World::Current().Get<State>();
}

// Erases marked entries, but only while the matching counter is zero: the loops hold raw pointers
// and indexes into these lists, and a routine that stops itself is still executing its own frame.
void Compact() {
  auto& s = S();
  if (s.runningCalls == 0) std::erase_if(s.calls, [](auto& c) { return c->cancelled; });
  if (s.runningRoutines == 0) {
    std::erase_if(s.routines, [](auto& r) {
      if (!r->dead) return false;
      if (r->handle) r->handle.destroy();
      return true;
    });
  }
}

// Resumes one routine; false when it has finished. A routine that throws ends there and is logged
// with its owner; the frame and the other routines go on.
bool Resume(RoutineEntry& e) {
  auto& promise = e.handle.promise();
  // Cleared first, so a routine that suspends without setting a wait counts as waiting for the
  // next frame rather than repeating its last wait.
  promise.wait = Routine::WaitKind::kNone;
  e.running = true;
  try {
    e.handle.resume();
  } catch (...) {
    e.running = false;
    const Component* owner = e.owner.Get();
    std::string who =
        owner ? std::string(owner->TypeName()) + " on \"" + owner->gameObject()->Path() + "\""
              : "a destroyed component";
    std::string what = "unknown error";
    try {
      // Throws the caught exception again to sort it by type; one not derived from std::exception
      // keeps the text "unknown error".
      throw;
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
    }
    Log("Routine of " + who + " stopped by an error: " + what);
    return false;
  }
  e.running = false;
  e.suspendedFrame = Time::frameCount();
  return !e.handle.done();
}

bool IsDue(const RoutineEntry& e, bool endOfFrame) {
  auto& p = e.handle.promise();
  using K = Routine::WaitKind;
  if (endOfFrame) return p.wait == K::kEndOfFrame;
  switch (p.wait) {
    case K::kNone:
    case K::kNextFrame:
      // A routine suspended in frame 10 resumes in frame 11 at the earliest, even if it was
      // started by a delayed call just before this pass.
      return Time::frameCount() > e.suspendedFrame;
    case K::kSeconds:
      return Time::IsDue(p.resumeAt, Time::time());
    case K::kRealSeconds:
      return Time::IsDue(p.resumeAt, Time::realtimeSinceStartup());
    case K::kUntil:
      // An empty condition counts as met.
      return !p.until || p.until();
    case K::kEndOfFrame:
      return false;
  }
  return false;
}

void RunRoutines(bool endOfFrame) {
  auto& s = S();
  ++s.runningRoutines;
  // The count is taken once, so routines started during this pass are not visited until a later
  // one. They may still make the vector grow, which moves the unique_ptrs but not the entries
  // behind them.
  size_t count = s.routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* e = s.routines[i].get();
    if (e->dead) continue;
    Component* owner = e->owner.Get();
    // Deactivating the owner ends its routines rather than pausing them, once a pass finds it
    // inactive.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      e->dead = true;
      continue;
    }
    if (!IsDue(*e, endOfFrame)) continue;
    if (!Resume(*e)) e->dead = true;
  }
  --s.runningRoutines;
  Compact();
}

}  // namespace

void Scheduler::AddDelayedCall(Component* owner, std::string name, float delay, float interval,
                               std::function<void()> fn) {
  auto& s = S();
  auto call = std::make_unique<DelayedCall>();
  call->owner = owner;
  call->ownerPtr = owner;
  call->name = std::move(name);
  // A negative delay counts as zero, so the call is due at the current time.
  call->due = Time::time() + std::max(0.0f, delay);
  call->interval = interval;
  call->seq = ++s.nextSeq;
  call->fn = std::move(fn);
  s.calls.push_back(std::move(call));
}

void Scheduler::CancelDelayedCalls(const Component* owner) {
  for (auto& c : S().calls)
    if (c->ownerPtr == owner) c->cancelled = true;
  Compact();
}

void Scheduler::CancelDelayedCalls(const Component* owner, std::string_view name) {
  for (auto& c : S().calls)
    if (c->ownerPtr == owner && c->name == name) c->cancelled = true;
  Compact();
}

bool Scheduler::HasDelayedCall(const Component* owner, std::string_view name) {
  for (auto& c : S().calls)
    if (!c->cancelled && c->ownerPtr == owner && c->name == name) return true;
  return false;
}

uint64_t Scheduler::StartRoutine(Component* owner, Routine routine) {
  auto& s = S();
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // The handle has been released from its Routine, so this early return has to destroy it.
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log("Routine not started: its object is inactive");
    h.destroy();
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++s.nextRoutineId;
  entry->owner = owner;
  entry->ownerPtr = owner;
  entry->handle = h;
  entry->suspendedFrame = Time::frameCount();
  RoutineEntry* raw = entry.get();
  s.routines.push_back(std::move(entry));
  // The first part runs at once, up to the first wait.
  ++s.runningRoutines;
  bool alive = Resume(*raw);
  --s.runningRoutines;
  if (!alive) raw->dead = true;
  // Also 0 when the routine was stopped during its first part, not only when it finished.
  uint64_t id = alive && !raw->dead ? raw->id : 0;
  Compact();
  return id;
}

// Ids start at 1, so passing the 0 that StartRoutine returns for a routine that is not running
// stops nothing.
void Scheduler::StopRoutine(uint64_t id) {
  for (auto& r : S().routines)
    if (r->id == id) r->dead = true;
  Compact();
}

void Scheduler::StopRoutines(const Component* owner) {
  for (auto& r : S().routines)
    if (r->ownerPtr == owner) r->dead = true;
  Compact();
}

void Scheduler::RunDue() {
  auto& s = S();
  // Due calls run in the order they fall due; calls added meanwhile wait for a later frame.
  std::vector<DelayedCall*> due;
  for (auto& c : s.calls)
    if (!c->cancelled && Time::IsDue(c->due, Time::time())) due.push_back(c.get());
  std::sort(due.begin(), due.end(),
            [](auto* a, auto* b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
  ++s.runningCalls;
  for (DelayedCall* c : due) {
    if (c->cancelled) continue;
    // Only a missing owner drops the call; unlike a routine, it still runs while its object is
    // inactive.
    if (!c->owner.Get()) {
      c->cancelled = true;
      continue;
    }
    if (c->interval > 0) {
      // Counted from the old due time, not from now, so late frames add no drift: due at 1.0 with
      // interval 0.5 but run at 1.1, it is next due at 1.5. It runs at most once a frame, however
      // far behind it is.
      c->due += c->interval;
    } else {
      // Marked before it runs, so this entry no longer counts as pending inside its own callback,
      // which may add a new call under the same name.
      c->cancelled = true;
    }
    auto fn = c->fn;  // the call may cancel itself
    fn();
  }
  --s.runningCalls;
  Compact();
  RunRoutines(false);
}

void Scheduler::RunEndOfFrame() {
  RunRoutines(true);
}

void Scheduler::Clear() {
  S().Clear();
}

// ---- A component's delayed calls and routines, kept here ----
// The component's own members: they only forward to the scheduler, which includes the component's
// header, so the component's file cannot include the scheduler's.

Component::~Component() {
  Scheduler::CancelDelayedCalls(this);
  Scheduler::StopRoutines(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // An interval of zero or less means a single run.
  Scheduler::AddDelayedCall(this, std::move(name), delaySeconds, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn) {
  Scheduler::AddDelayedCall(this, std::move(name), delaySeconds, intervalSeconds, std::move(fn));
}

void Component::CancelInvoke() {
  Scheduler::CancelDelayedCalls(this);
}
void Component::CancelInvoke(std::string_view name) {
  Scheduler::CancelDelayedCalls(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
  return Scheduler::HasDelayedCall(this, name);
}

uint64_t Component::StartCoroutine(Routine routine) {
  return Scheduler::StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(uint64_t id) {
  Scheduler::StopRoutine(id);
}
void Component::StopAllCoroutines() {
  Scheduler::StopRoutines(this);
}

}  // namespace engine
