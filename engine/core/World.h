#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Everything one run of the engine keeps between frames: the scenes, the pending starts and
// destroys, delayed calls and routines, tweens, input, time and the frame hooks. The static entry
// points (SceneManager, Scheduler, Tweens, Input, Time, Engine) act on the current world.
//
// A program that never makes one gets a default world. Making a World makes it current until it
// is destroyed; then the world that was current before comes back, untouched. Tests make one per
// test, so nothing one test leaves behind reaches the next. Worlds nest: destroy them in reverse
// order of making. Main thread only.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() { return current_ ? *current_ : Default(); }

  // The state a subsystem keeps in this world, made on first use and freed with the world (after
  // the scenes, in reverse order of making). T is the subsystem's own private type.
  template <typename T>
  T& Part() {
    const size_t index = PartIndex<T>();
    if (index < parts_.size() && parts_[index])
      return static_cast<Holder<T>*>(parts_[index].get())->value;
    return MakePart<T>(index);
  }

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <typename T>
  struct Holder : PartBase {
    T value;
  };
  // The plain static values of the entry points (time, hooks, switches): set aside while an inner
  // world runs and put back when it ends.
  struct Statics;

  // The default world has no outer one.
  explicit World(World* outer);
  static World& Default();
  static size_t NextPartIndex();
  template <typename T>
  static size_t PartIndex() {
    static const size_t index = NextPartIndex();
    return index;
  }
  template <typename T>
  T& MakePart(size_t index) {
    if (parts_.size() <= index) parts_.resize(index + 1);
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    parts_[index] = std::move(holder);
    order_.push_back(index);
    return value;
  }

  static inline World* current_ = nullptr;
  World* previous_;
  std::unique_ptr<Statics> outer_;
  std::vector<std::unique_ptr<PartBase>> parts_;
  std::vector<size_t> order_;
};

}  // namespace engine
