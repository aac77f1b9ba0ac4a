#include "engine/storage/Prefs.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

void Prefs::Use(std::unique_ptr<PreferenceStore> store) {
  Current() = std::move(store);
}

PreferenceStore& Prefs::Store() {
  auto& store = Current();
  if (!store) store = PreferenceStore::OpenInMemory();
  return *store;
}

}  // namespace engine
