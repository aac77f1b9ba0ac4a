#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// One slot per subsystem that keeps state in a world; a new subsystem adds its line here.
enum class WorldSlot : size_t {
  kScenes,
  kLifecycle,
  kScheduler,
  kInput,
  kTweens,
  kAnalytics,
  kAlerts,
  kFocus,
  kCount
};

// For state that has to stay process-wide (once-per-run flags, queues other threads post into) but
// must still not reach from one world into the next: the subsystem registers its reset once, from
// its own source file, and every world runs all of them when it starts and when it ends. An outer
// world does not get such state back. Returns true, so it can initialise a namespace-scope flag.
bool RegisterWorldReset(std::function<void()> reset);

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
  // the scenes, in reverse order of making). T is the subsystem's own private type; every frame
  // asks for it many times, so this stays a load and a test.
  template <typename T>
  T& Part(WorldSlot slot) {
    PartBase* part = parts_[static_cast<size_t>(slot)].get();
    if (part) [[likely]]
      return static_cast<Holder<T>*>(part)->value;
    return MakePart<T>(static_cast<size_t>(slot));
  }

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <typename T>
  struct Holder : PartBase {
    T value;
  };
  // The plain static values of the entry points (time, hooks, switches, screen size): set aside
  // while an inner world runs and put back when it ends.
  struct Statics;

  // The default world has no outer one.
  explicit World(World* outer);
  static World& Default();
  template <typename T>
  T& MakePart(size_t index) {
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    parts_[index] = std::move(holder);
    order_.push_back(index);
    return value;
  }

  static inline World* current_ = nullptr;
  World* previous_;
  std::unique_ptr<Statics> outer_;
  std::array<std::unique_ptr<PartBase>, static_cast<size_t>(WorldSlot::kCount)> parts_;
  std::vector<size_t> order_;
};

}  // namespace engine
