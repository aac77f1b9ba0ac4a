#pragma once
#include <cstdint>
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

  static int32_t GetInt(std::string_view key, int32_t def = 0) { return Store().GetInt(key, def); }
  static std::string GetString(std::string_view key, std::string_view def = {}) {
    return Store().GetString(key, def);
  }
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static std::vector<PreferenceStore::Entry> All() { return Store().All(); }
  // Tries to save what is pending (scene switches, exit); true when nothing is left.
  static bool Flush() { return Store().Flush(); }

  // True once per run, when the store cannot save: the game then tells the grown-up, without
  // interrupting the child, that progress is kept but not saved right now.
  static bool TakeCannotSaveNotice();
};

}  // namespace engine
