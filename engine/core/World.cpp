#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& WorldResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

void RunWorldResets() {
  for (auto& reset : WorldResets()) reset();
  // Last: a reset may wait for a worker thread that posts its result on the way out. Work posted
  // for one world is not run in the next.
  MainThread::Clear();
}

}  // namespace

size_t detail::NextPartIndex() {
  static size_t next = 0;  // main thread only, like every world
  return next++;
}

bool RegisterWorldReset(std::function<void()> reset) {
  WorldResets().push_back(std::move(reset));
  return true;
}

namespace {
std::vector<std::function<std::function<void()>()>>& PerWorld() {
  static std::vector<std::function<std::function<void()>()>> takes;
  return takes;
}
}  // namespace

bool detail::RegisterPerWorld(std::function<std::function<void()>()> take) {
  PerWorld().push_back(std::move(take));
  return true;
}

struct World::Statics {
  std::vector<std::function<void()>> putBacks;  // the subsystems' own per-world values

  // Takes the current values and leaves the fresh ones of a new world in their place.
  static std::unique_ptr<Statics> TakeAndReset() {
    auto s = std::make_unique<Statics>();
    for (auto& take : PerWorld()) s->putBacks.push_back(take());
    return s;
  }

  void PutBack() {
    for (auto it = putBacks.rbegin(); it != putBacks.rend(); ++it) (*it)();
  }
};

World::World() : World(&Current()) {}

World::World(World* outer) : previous_(outer) {
  // The default world starts from the values the program was built with.
  current_ = this;
  if (!previous_) return;
  outer_ = Statics::TakeAndReset();
  RunWorldResets();
}

World::~World() {
  World* const active = current_;
  if (active != this) {
    // Ended out of order: unlink it so the world made on top of it returns to the right one.
    Log("A world ended while another one was current; worlds must nest");
    for (World* w = active; w; w = w->previous_) {
      if (w->previous_ != this) continue;
      w->previous_ = previous_;
      w->outer_ = std::move(outer_);
      break;
    }
  }
  current_ = this;  // teardown code reaches its state through the static entry points
  // Scenes first: their OnDestroy may still stop routines and kill tweens.
  while (!atEnd_.empty()) {
    std::function<void()> fn = std::move(atEnd_.back());
    atEnd_.pop_back();
    fn();
  }
  // A part's teardown may reach a part freed before it; that one is made again, then freed here.
  while (!order_.empty()) {
    size_t index = order_.back();
    order_.pop_back();
    parts_[index].reset();
  }
  RunWorldResets();
  if (active != this) {
    current_ = active;
    return;
  }
  current_ = previous_;
  if (outer_) outer_->PutBack();
}

World& World::Default() {
  // Never freed: what a program leaves in it at exit is freed with the process, and nothing runs
  // OnDestroy after the rest of the engine has gone.
  static World* world = new World(nullptr);
  return *world;
}

}  // namespace engine
