#pragma once
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {
struct Lifecycle;
// A handle to an object that is gone was dereferenced: one log line, then the program stops
// (a plain null dereference would hide where it went wrong).
[[noreturn]] void UseOfDeadHandle(const char* type);
}  // namespace detail

// Base of everything a handle can point at (scene objects and components). Each live object owns a
// slot in a global table; a handle stores the slot index and its generation, so it turns null as
// soon as the object is destroyed, even if the slot is reused later.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t HandleIndex() const { return handleIndex_; }
  uint32_t HandleGeneration() const { return handleGeneration_; }
  // Destroy has been called: queries, updates and input skip it; it is freed at the end of the
  // frame.
  bool IsDestroyed() const { return destroyed_; }

  static Object* Resolve(uint32_t index, uint32_t generation);
  // Counts objects freed and objects that left the active hierarchy: a walk that holds plain
  // pointers needs to check them again only when this moved. It counts with the handle table,
  // which is the process's, and only its changes within one walk mean anything.
  static uint64_t ChangesSoFar() { return changes_; }
  static void NoteDeactivation() { ++changes_; }

 protected:
  friend struct detail::Lifecycle;
  bool destroyed_ = false;

 private:
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
  static inline uint64_t changes_ = 0;
};

// A weak handle. Null once its object has been destroyed (marked or freed).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      index_ = object->HandleIndex();
      generation_ = object->HandleGeneration();
    }
  }
  T* Get() const {
    if (generation_ == 0) return nullptr;
    Object* o = Object::Resolve(index_, generation_);
    if (!o || o->IsDestroyed()) return nullptr;
    return static_cast<T*>(o);
  }
  // Only on a live object: check first (`if (ref)`), or hold the result of Get().
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void Reset() { generation_ = 0; }

 private:
  T* Checked() const {
    T* object = Get();
    if (!object) [[unlikely]]
      detail::UseOfDeadHandle(typeid(T).name());
    return object;
  }
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 = never set
};

// The objects behind `refs` that are still alive, in order: for walking handles held over frames.
template <typename T>
std::vector<T*> Alive(const std::vector<Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const Ref<T>& r : refs)
    if (T* o = r.Get()) out.push_back(o);
  return out;
}

// A callback that calls `method` on `object` only while the object still exists: buttons and
// timers may outlive what they call.
template <typename T, typename C, typename... Args>
std::function<void(Args...)> IfAlive(T* object, void (C::*method)(Args...)) {
  return [ref = Ref<T>(object), method](Args... args) {
    if (T* o = ref.Get()) (o->*method)(args...);
  };
}

}  // namespace engine
