/*
 * Ties committed batches to durability rounds: Committed stores the number of a requested round,
 * Check drops batches whose round landed and resets lost ones to 0, and Retry gives those a new
 * round.
 */
#include "engine/storage/Durability.h"

#include <algorithm>

namespace engine {

void UnsyncedBatches::Committed(size_t changes) {
  if (durability_ && changes) batches_.emplace_back(durability_->Request(), changes);
}

void UnsyncedBatches::Retry() {
  if (!durability_ ||
      std::none_of(batches_.begin(), batches_.end(), [](const auto& b) { return b.first == 0; }))
    return;
  const uint64_t round = durability_->Request();
  for (auto& b : batches_)
    if (b.first == 0) b.first = round;
}

UnsyncedBatches::Outcome UnsyncedBatches::Check() {
  if (!durability_ || batches_.empty()) return Outcome::kWaiting;
  const uint64_t landed = durability_->Landed(), failed = durability_->Failed();
  bool lost = false;
  for (auto& [round, changes] : batches_) {
    // With landed 3 and failed 5, rounds 4 and 5 are lost; with landed 6 and failed 5, the later
    // landing covers them too.
    if (round != 0 && round <= failed && round > landed) {
      round = 0;
      lost = true;
    }
  }
  std::erase_if(batches_, [&](const auto& b) { return b.first != 0 && b.first <= landed; });
  if (lost) return Outcome::kLost;
  return batches_.empty() ? Outcome::kLanded : Outcome::kWaiting;
}

size_t UnsyncedBatches::Waiting() const {
  size_t n = 0;
  for (const auto& b : batches_) n += b.second;
  return n;
}

}  // namespace engine
