#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// Numbers the kinds of state a world can hold, in the order they are first asked for. The number
// of a type never changes once given, so it is the same in every world.
size_t NextPartIndex();
template <typename T>
size_t PartIndex() {
  static const size_t index = NextPartIndex();
  return index;
}
}  // namespace detail

// Everything one run of the engine keeps between frames: the scenes, the pending starts and
// destroys, delayed calls and routines, tweens, input, time, the frame hooks, resources,
// preferences, sound, localization, the random source, the clock's shift, the log and the
// main-thread queue. Each room keeps its part here; the static entry points (SceneManager, Input,
// Time, Prefs, ...) act on the current world. Only what the operating system makes one per
// process stays outside (SDL, the crash handlers, the link socket, curl's set-up, the handle
// table), each saying why where it is kept.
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
  // the scenes, in reverse order of making). T is the subsystem's own type, usually private to its
  // source file; any room can add one without the core knowing it. Every frame asks for some of
  // them many times, so this stays a few loads and a test.
  template <typename T>
  T& Get() {
    const size_t index = detail::PartIndex<T>();
    if (index < parts_.size() && parts_[index]) [[likely]]
      return static_cast<Holder<T>*>(parts_[index].get())->value;
    return MakePart<T>(index);
  }

  // Runs `fn` when this world ends, before any of its parts is freed; the last one given runs
  // first. The scenes end this way, so their objects' OnDestroy still finds every part; the world
  // itself needs to know nothing of scenes.
  void AtEnd(std::function<void()> fn) { atEnd_.push_back(std::move(fn)); }

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <typename T>
  struct Holder : PartBase {
    T value;
  };
  // The default world has no outer one.
  explicit World(World* outer);
  static World& Default();
  template <typename T>
  T& MakePart(size_t index) {
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    if (parts_.size() <= index) parts_.resize(index + 1);
    parts_[index] = std::move(holder);
    order_.push_back(index);
    return value;
  }

  // Which world the main thread is running: one per process.
  static inline World* current_ = nullptr;
  World* previous_;
  std::vector<std::unique_ptr<PartBase>> parts_;
  std::vector<size_t> order_;
  std::vector<std::function<void()>> atEnd_;
};

// Every object of kind T alive in the current world, in the order made, for kinds each frame
// looks for (walking the whole hierarchy for the few there are would cost more): the kind adds
// itself when made and takes itself out when destroyed.
template <typename T>
std::vector<T*>& WorldList() {
  struct List {
    std::vector<T*> all;
  };
  return World::Current().Get<List>().all;
}

}  // namespace engine
