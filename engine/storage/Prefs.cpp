/*
 * Keeps one process-wide store in a function-local static, built on first access, beside a flag
 * that lets the cannot-save notice through once for each installed store.
 */
#include "engine/storage/Prefs.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
bool noticeGiven = false;
}  // namespace

void Prefs::Use(std::unique_ptr<PreferenceStore> store) {
  Current() = std::move(store);
  noticeGiven = false;
}

bool Prefs::TakeCannotSaveNotice() {
  auto& store = Current();
  // Asking before a store exists gives false and creates none, unlike Store().
  if (noticeGiven || !store || !store->CannotSave()) return false;
  noticeGiven = true;
  return true;
}

PreferenceStore& Prefs::Store() {
  auto& store = Current();
  if (!store) store = PreferenceStore::OpenInMemory();
  return *store;
}

}  // namespace engine
