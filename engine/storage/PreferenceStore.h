#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Durability.h"

struct sqlite3;

namespace engine {

// A persistent key-value store of 32-bit integers and strings in one SQLite file. The values live
// in memory and every read is answered from there; every write is committed (and synced) before it
// returns when the file lets it. A write the file refuses (disk full, file or folder read-only,
// lock held by another process) is kept pending, in order, and retried at the next write and at
// every Flush, so nothing the game has been told is saved is ever forgotten while it runs. A
// damaged file is moved aside and replaced by a fresh one holding the values in memory. Main
// thread only.
class PreferenceStore {
 public:
  // Never null. Reads what the file holds, read-only if it cannot be written; a file that is not
  // a usable database is renamed to "<name>.corrupt-<n>". Each of these logs one line.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // A store that forgets everything when destroyed (tests, fallback).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // Tries once more to save what is pending; logs what could not be.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Values are typed: reading a key that is absent or holds the other type gives `def`.
  int32_t GetInt(std::string_view key, int32_t def) const;
  std::string GetString(std::string_view key, std::string_view def) const;
  // Replacing a value of the other type logs one line naming the key and both values.
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Deletes them all in one saved change.
  void DeleteKeys(const std::vector<std::string>& keys);
  void DeleteAll();

  struct Entry {
    std::string key;
    bool isInt = false;
    int32_t intValue = 0;
    std::string stringValue;
  };
  // Every entry, sorted by key (byte order).
  std::vector<Entry> All() const;

  // Where the platform makes files durable only later (the browser), a committed batch stays
  // pending until its round has landed.
  void SetDurability(std::shared_ptr<Durability> durability) {
    unsynced_.Use(std::move(durability));
  }
  // Drops the batches whose round landed; a failed round's writes are pending again, exactly as a
  // write the file refused, and are retried with the next write. Once a frame.
  void CheckDurability();

  // Tries to save the pending writes (all of them in one transaction); true when none is left.
  bool Flush();
  // Writes made but not yet saved (a later write to the same key replaces an earlier one),
  // counting those committed but still waiting for the platform's round.
  size_t PendingWrites() const;
  // True while saving fails (read-only, full, locked): the last attempt did not land.
  bool CannotSave() const { return failing_; }

  // Empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  bool InMemory() const { return file_.empty(); }

  // How long a write waits for another process's lock before it is left for later: a frame at
  // most, so a held lock never freezes the game.
  static constexpr int kBusyTimeoutMs = 8;

 private:
  struct Value {
    enum class Kind { kInt, kString, kOther } kind = Kind::kInt;
    int32_t intValue = 0;
    std::string text;  // the string, or a description of a value the game did not write
  };
  struct Op {
    enum class Kind { kSet, kDelete, kDeleteAll } kind;
    std::string key;
    Value value;
  };

  explicit PreferenceStore(std::filesystem::path file);
  void Set(std::string_view key, Value value);
  // Adds a change; saves at once unless `save` is false (a batch saves once at its end).
  void Queue(Op op, bool save = true);
  // Opens (or reopens) the file; `atStart` allows a longer wait for a lock and logs every outcome.
  void Connect(bool atStart);
  bool Load(sqlite3* db, std::map<std::string, Value, std::less<>>& out) const;
  // Returns the SQLite result of the whole batch.
  int WritePending();
  void RecoverFromDamage(std::string_view why);
  // Queues every value, for a fresh file that must end up holding all of them.
  void QueueEverything();
  static std::string Describe(const Value& v);
  void ReportTrouble(const std::string& line);

  sqlite3* db_ = nullptr;
  bool writable_ = false;
  bool loaded_ = false;  // the file's values have been read into values_
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::vector<Op> pending_;
  UnsyncedBatches unsynced_;
  bool failing_ = false;  // the last attempt failed; logged once until it succeeds again
};

}  // namespace engine
