#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

World& Component::world() const {
  return owner_->world();
}

Component::~Component() {
  Scheduler::CancelDelayedCalls(this);
  Scheduler::StopRoutines(this);
}

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner_ && owner_->IsLive() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->IsLive() || !owner_->activeInHierarchy() || IsDestroyed()) return;
  if (enabled && !enabledNotified_) {
    enabledNotified_ = true;
    OnEnable();
  } else if (!enabled && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

void Component::DescribeFields(nlohmann::json&) const {}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  Scheduler::AddDelayedCall(this, std::move(name), delaySeconds, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn) {
  Scheduler::AddDelayedCall(this, std::move(name), delaySeconds, intervalSeconds, std::move(fn));
}

void Component::CancelInvoke() {
  Scheduler::CancelDelayedCalls(this);
}
void Component::CancelInvoke(std::string_view name) {
  Scheduler::CancelDelayedCalls(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
  return Scheduler::HasDelayedCall(this, name);
}

uint64_t Component::StartCoroutine(Routine routine) {
  return Scheduler::StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(uint64_t id) {
  Scheduler::StopRoutine(id);
}
void Component::StopAllCoroutines() {
  Scheduler::StopRoutines(this);
}

}  // namespace engine
