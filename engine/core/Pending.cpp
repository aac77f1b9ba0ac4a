/*
 * Groups the lifecycle's waiting lists in one struct per world and hands them out by reference, so
 * callers change the lists themselves.
 */
#include "engine/core/Pending.h"

#include "engine/core/World.h"

namespace engine {
namespace detail {
namespace {
struct Pending {
  std::vector<Ref<Component>> starts;
  // Plain pointers, because a Ref to something already marked destroyed reads as null.
  std::vector<GameObject*> objectDestroys;
  std::vector<Component*> componentDestroys;
  std::vector<PassEntry> framePass;
};
Pending& P() {
  return World::Current().Get<Pending>();
}
}  // namespace
std::vector<Ref<Component>>& PendingStarts() {
  return P().starts;
}
std::vector<GameObject*>& PendingObjectDestroys() {
  return P().objectDestroys;
}
std::vector<Component*>& PendingComponentDestroys() {
  return P().componentDestroys;
}
std::vector<PassEntry>& FramePass() {
  return P().framePass;
}
}  // namespace detail

}  // namespace engine
