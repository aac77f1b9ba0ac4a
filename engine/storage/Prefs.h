#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// The game's one preference store. The app installs the file-backed store at start-up; until then
// (and in tests) an in-memory store is made on first use, so nothing touches the disk by accident.
// Main thread only.
class Prefs {
 public:
  Prefs() = delete;

  // Name of the store's file inside the persistent data folder.
  static constexpr const char* kFileName = "preferences.db";

  // Replaces the current store; nullptr goes back to a fresh in-memory store on next use.
  static void Use(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& Store();

  // Several owners (children) may share one store: keys the scope calls `owned` are stored under
  // the current owner's prefix, every other key is shared. With an empty prefix the owned keys
  // are stored under their own names, so the first owner's rows are what they were before any
  // other owner existed. `foreign` names stored keys the game reads only through Store()
  // (other owners' rows, the owners' list): All() leaves them out and DeleteAll() keeps them.
  struct KeyScope {
    std::string prefix;
    std::function<bool(std::string_view key)> owned;
    std::function<bool(std::string_view storedKey)> foreign;
  };
  // Until set (and again after Use), there is one owner and every key is stored as named.
  static void SetScope(KeyScope scope);
  // The stored name of `key` under the current scope.
  static std::string StoredKey(std::string_view key);

  static int32_t GetInt(std::string_view key, int32_t def = 0) {
    return Store().GetInt(StoredKey(key), def);
  }
  static std::string GetString(std::string_view key, std::string_view def = {}) {
    return Store().GetString(StoredKey(key), def);
  }
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(StoredKey(key), value); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(StoredKey(key), value);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(StoredKey(key)); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(StoredKey(key)); }
  // Deletes every key the current scope shows (all of them when there is no scope).
  static void DeleteAll();
  // Every key the current scope shows, under the names the game uses, sorted by those names.
  static std::vector<PreferenceStore::Entry> All();
  // Tries to save what is pending (scene switches, exit); true when nothing is left.
  static bool Flush() { return Store().Flush(); }

  // True once per run, when the store cannot save: the game then tells the grown-up, without
  // interrupting the child, that progress is kept but not saved right now.
  static bool TakeCannotSaveNotice();
};

}  // namespace engine
