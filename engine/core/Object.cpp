#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Never destroyed: objects owned by other statics may die after this table would have.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>();
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    handleIndex_ = free.back();
    free.pop_back();
  } else {
    handleIndex_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[handleIndex_].object = this;
  handleGeneration_ = slots[handleIndex_].generation;
}

Object::~Object() {
  auto& slot = Slots()[handleIndex_];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 means "unset" in a handle
  FreeSlots().push_back(handleIndex_);
  ++changes_;
}

void detail::UseOfDeadHandle(const char* type) {
  // Straight to standard error: the process ends here, whatever the log is set to.
  std::fprintf(stderr, "A handle to a destroyed object was used (%s)\n", type);
  std::abort();
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  if (index >= slots.size()) return nullptr;
  const Slot& s = slots[index];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
