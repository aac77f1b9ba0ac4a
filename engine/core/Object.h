#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

namespace detail {
struct Lifecycle;
}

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

 protected:
  friend struct detail::Lifecycle;
  bool destroyed_ = false;

 private:
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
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
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void Reset() { generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 = never set
};

// A callback that calls `method` on `object` only while the object still exists: buttons and
// timers may outlive what they call.
template <typename T, typename C, typename... Args>
std::function<void(Args...)> IfAlive(T* object, void (C::*method)(Args...)) {
  return [ref = Ref<T>(object), method](Args... args) {
    if (T* o = ref.Get()) (o->*method)(args...);
  };
}

}  // namespace engine
