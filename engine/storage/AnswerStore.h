#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/storage/Durability.h"

struct sqlite3;

namespace engine {

// One answer to a question: the question's two numbers and its kind, the number given, whether
// it was right (and given the wrong way up), how long it took and when, for one owner.
struct AnswerRecord {
  int32_t owner = 0;
  int32_t a = 0, b = 0;
  int32_t kind = 0;
  int32_t given = 0;
  bool right = false;
  bool turned = false;
  int32_t millis = 0;   // from picking up to letting go
  int64_t at = 0;       // calendar seconds since 1970
  int64_t session = 0;  // when the set of questions it belongs to began (calendar seconds)
  bool operator==(const AnswerRecord&) const = default;
};

// A log of answers in its own SQLite file, the newest kKeepPerOwner kept per owner. Adding costs
// no disk access: answers wait in memory until Flush writes them all in one transaction, and a
// write the file refuses keeps them waiting for the next Flush. A damaged file is moved aside
// ("<name>.corrupt-<n>") and a fresh one started with what is in memory. Main thread only.
class AnswerStore {
 public:
  static constexpr size_t kKeepPerOwner = 10000;
  static constexpr const char* kFileName = "answers.db";

  // Never null; logs one line when the file cannot be used.
  static std::unique_ptr<AnswerStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<AnswerStore> OpenInMemory();
  // Tries once more to save what is waiting.
  ~AnswerStore();
  AnswerStore(const AnswerStore&) = delete;
  AnswerStore& operator=(const AnswerStore&) = delete;

  // The game's one log: the app installs the file-backed one; until then an in-memory one.
  static void Use(std::unique_ptr<AnswerStore> store);
  static AnswerStore& Current();

  void Add(const AnswerRecord& r);
  // The owner's answers, oldest first (read from the file on first ask).
  const std::vector<AnswerRecord>& Of(int32_t owner);
  // Forgets every answer of the owner, in memory now and in the file with the next Flush.
  void RemoveOwner(int32_t owner);
  // True when nothing is left waiting to be written.
  bool Flush();
  // Waiting to be written, and (where the platform makes files durable later) written but not yet
  // durable.
  size_t Pending() const {
    return pendingRows_.size() + pendingRemovals_.size() + unsynced_.Waiting();
  }
  // Where the platform makes files durable only later (the browser), written answers stay pending
  // until their round has landed; a failed round is retried with the next Flush.
  void SetDurability(std::shared_ptr<Durability> durability) {
    unsynced_.Use(std::move(durability));
  }
  // Once a frame.
  void CheckDurability();
  bool InMemory() const { return file_.empty(); }

 private:
  explicit AnswerStore(std::filesystem::path file);
  bool Connect();
  int Write();
  void Trim(std::vector<AnswerRecord>& rows) const;
  std::vector<AnswerRecord>& Load(int32_t owner);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool failing_ = false;  // the last write failed; logged once until one succeeds
  std::map<int32_t, std::vector<AnswerRecord>> cache_;
  std::vector<AnswerRecord> pendingRows_;
  std::set<int32_t> pendingRemovals_;
  UnsyncedBatches unsynced_;
};

}  // namespace engine
