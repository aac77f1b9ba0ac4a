#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/PointerEventData.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Routine;
namespace detail {
struct Lifecycle;
}

// Declares the type name a component reports to the driver and to queries.
#define ENGINE_COMPONENT(Name)                         \
 public:                                               \
  static constexpr std::string_view kTypeName = #Name; \
  std::string_view TypeName() const override {         \
    return kTypeName;                                  \
  }                                                    \
                                                       \
 private:

// Which pointer hooks a component answers; input routing sends an event to the nearest object
// (the hit one or an ancestor) that has a component answering it.
enum PointerHandlers : unsigned {
  kHandlesPointerDown = 1,
  kHandlesPointerUp = 2,
  kHandlesClick = 4,
  kHandlesBeginDrag = 8,
  kHandlesDrag = 16,
  kHandlesEndDrag = 32,
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  // The world its object runs in.
  World& world() const;
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual std::string_view TypeName() const = 0;
  // What the driver shows under "fields": the component's observable run-time state.
  virtual void DescribeFields(nlohmann::json& out) const;

  // Delayed calls by name; they die with the component.
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                       std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // The same, named by one of the component's own methods instead of a string: the compiler checks
  // the name, and the call runs only while the component lives.
  template <typename C>
  void Invoke(void (C::*method)(), float delaySeconds) {
    Invoke(MethodKey(method), delaySeconds, [this, method] { (Self<C>()->*method)(); });
  }
  template <typename C>
  void InvokeRepeating(void (C::*method)(), float delaySeconds, float intervalSeconds) {
    InvokeRepeating(MethodKey(method), delaySeconds, intervalSeconds,
                    [this, method] { (Self<C>()->*method)(); });
  }
  template <typename C>
  void CancelInvoke(void (C::*method)()) {
    CancelInvoke(std::string_view(MethodKey(method)));
  }
  template <typename C>
  bool IsInvoking(void (C::*method)()) const {
    return IsInvoking(std::string_view(MethodKey(method)));
  }

  // Routines resume on later frames; they stop when the component dies or its object is
  // deactivated. Start them from member functions (a lambda coroutine would not keep its captures
  // alive).
  uint64_t StartCoroutine(Routine routine);
  void StopCoroutine(uint64_t id);
  void StopAllCoroutines();

  // Pointer hooks, routed by the input system.
  virtual unsigned PointerHandlerMask() const { return 0; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

 protected:
  Component() = default;

  // Once, when the component first comes alive on an active object.
  virtual void Awake() {}
  // Each time the component becomes enabled on an active object.
  virtual void OnEnable() {}
  // Once, before the first Update.
  virtual void Start() {}
  // Every frame while enabled and active. A type that keeps the base's empty one is left out of
  // the frame's calls after its first (most components have no per-frame work).
  virtual void Update() { noUpdate_ = true; }
  // Every frame after delayed calls, routines and tweens; left out the same way.
  virtual void LateUpdate() { noLateUpdate_ = true; }
  // Each time the component stops being enabled and active.
  virtual void OnDisable() {}
  // Once, when the component or its object is freed at the end of the frame.
  virtual void OnDestroy() {}

 private:
  template <typename C>
  C* Self() {
    static_assert(std::is_base_of_v<Component, C>, "a delayed call names a component's method");
    return static_cast<C*>(this);
  }
  // A method's name for the scheduler: its pointer's bytes, behind a byte no text name starts with.
  template <typename M>
  static std::string MethodKey(M method) {
    std::string key(1 + sizeof(M), '\0');
    key[0] = '\x01';
    std::memcpy(key.data() + 1, &method, sizeof(M));
    return key;
  }
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend struct detail::Lifecycle;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool noUpdate_ = false;         // the type has no Update of its own
  bool noLateUpdate_ = false;     // nor a LateUpdate
};

// `c` as a T when it is exactly that class, not a subclass: a compare of the type's short name
// (almost always settled by its length) and then of its type, instead of a cast that walks the
// class tree comparing names as strings. For the walks over every component that each drawn frame
// makes. The names are compared by content: an unoptimised build keeps a copy of the same literal
// in every file, so their addresses differ.
template <typename T>
T* ExactlyA(Component* c) {
  return c && c->TypeName() == T::kTypeName && typeid(*c) == typeid(T) ? static_cast<T*>(c)
                                                                       : nullptr;
}
template <typename T>
const T* ExactlyA(const Component* c) {
  return ExactlyA<T>(const_cast<Component*>(c));
}

}  // namespace engine
