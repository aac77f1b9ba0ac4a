#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// A persistent key-value store of 32-bit integers and strings in one SQLite file. Every write is
// committed (and synced) before it returns, so a crash or a killed process never loses a saved
// value. A damaged file is moved aside and replaced by a fresh one: the game starts with defaults
// instead of crashing. Main thread only.
class PreferenceStore {
 public:
  // Never null. A file that is not a usable database is renamed to "<name>.corrupt-<n>"; when the
  // folder cannot be written the store lives in memory for this run. Both cases log one line.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // A store that forgets everything when destroyed (tests, fallback).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Values are typed: reading a key that is absent or holds the other type gives `def`.
  int32_t GetInt(std::string_view key, int32_t def) const;
  std::string GetString(std::string_view key, std::string_view def) const;
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  struct Entry {
    std::string key;
    bool isInt = false;
    int32_t intValue = 0;
    std::string stringValue;
  };
  // Every entry, sorted by key (byte order).
  std::vector<Entry> All() const;

  // Empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  bool InMemory() const { return file_.empty(); }

 private:
  PreferenceStore(sqlite3* db, std::filesystem::path file);
  // Runs one write statement; a write that finds the file damaged starts a fresh file and retries.
  template <typename Bind>
  void Write(const char* sql, std::string_view key, Bind&& bind);
  void RecoverFromDamage(std::string_view why);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace engine
