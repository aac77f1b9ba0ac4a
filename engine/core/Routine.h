/*
 * Couples a C++20 coroutine to the scheduler. Each co_await passes through await_transform, which
 * records in the promise what to wait for and then suspends; the scheduler reads that record and
 * resumes the handle once the wait is met. A Routine owns its coroutine frame until Release hands
 * the handle over.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for before it resumes.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// A routine: a coroutine that a component starts and the scheduler resumes on later frames.
// `co_await WaitForSeconds{0.25f}`, `co_await NextFrame{}`, `co_await EndOfFrame{}`,
// `co_await WaitUntil{[&] { return done; }}`.
class Routine {
 public:
  enum class WaitKind { kNone, kSeconds, kRealSeconds, kNextFrame, kEndOfFrame, kUntil };

  struct promise_type {
    WaitKind wait = WaitKind::kNone;
    double resumeAt = 0;
    std::function<bool()> until;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // None of the body runs before the first resume, so a Routine that is dropped unstarted only
    // frees its frame.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Keeps the finished frame in place so done() can still be asked; the holder of the handle
    // must destroy it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    template <typename W>
    auto await_transform(W w) {
      SetWait(std::move(w));
      return std::suspend_always{};
    }
    void SetWait(WaitForSeconds w);
    void SetWait(WaitForSecondsRealtime w);
    void SetWait(NextFrame) { wait = WaitKind::kNextFrame; }
    void SetWait(EndOfFrame) { wait = WaitKind::kEndOfFrame; }
    void SetWait(WaitUntil w) {
      wait = WaitKind::kUntil;
      until = std::move(w.condition);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The destructor frees nothing after this; destroying the frame becomes the caller's duty.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

}  // namespace engine
