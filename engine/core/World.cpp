#include "engine/core/World.h"

#include <cstdio>

namespace engine {

size_t detail::NextPartIndex() {
  // The process's: a type keeps its number in every world. Main thread only, like every world.
  static size_t next = 0;
  return next++;
}

World::World() : World(&Current()) {}

World::World(World* outer) : previous_(outer) {
  current_ = this;
}

World::~World() {
  World* const active = current_;
  if (active != this) {
    // Ended out of order: unlink it so the world made on top of it returns to the right one.
    // Straight to standard error: the log is a world's, and this is about worlds themselves.
    std::fputs("A world ended while another one was current; worlds must nest\n", stderr);
    for (World* w = active; w; w = w->previous_) {
      if (w->previous_ != this) continue;
      w->previous_ = previous_;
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
  current_ = active != this ? active : previous_;
}

World& World::Default() {
  // Never freed: what a program leaves in it at exit is freed with the process, and nothing runs
  // OnDestroy after the rest of the engine has gone.
  static World* world = new World(nullptr);
  return *world;
}

}  // namespace engine
