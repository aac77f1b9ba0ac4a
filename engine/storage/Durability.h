#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Where the platform makes written files durable only later (the browser keeps the data folder in
// its own storage and copies it there in rounds), a store's committed batch counts as saved once a
// round started after the commit has landed. Request starts a round (or marks one as needed after
// the running one) and returns its number; rounds land or fail in order.
class Durability {
 public:
  virtual ~Durability() = default;
  virtual uint64_t Request() = 0;
  // The number of the last round that landed, and of the last that failed (0: none yet).
  virtual uint64_t Landed() const = 0;
  virtual uint64_t Failed() const = 0;
};

// A store's committed batches waiting for their round. A failed round's batches wait for a new
// one, started by the store's next write or flush: the file already holds them, so only the copy
// into the platform's storage is tried again, exactly as a refused write is retried.
class UnsyncedBatches {
 public:
  void Use(std::shared_ptr<Durability> durability) { durability_ = std::move(durability); }
  bool Active() const { return durability_ != nullptr; }
  // A batch of `changes` was committed to the file.
  void Committed(size_t changes);
  // Starts a round for the batches whose round failed; at every write and flush of the store.
  void Retry();
  // Looks at the rounds: kLost when a round failed since the last look, kLanded when the last
  // batches waiting have just landed.
  enum class Outcome { kWaiting, kLost, kLanded };
  Outcome Check();
  size_t Waiting() const;

 private:
  std::shared_ptr<Durability> durability_;
  std::vector<std::pair<uint64_t, size_t>> batches_;  // round (0: to retry) and its changes
};

}  // namespace engine
