// The children's list, a fact set and the days played as stored in the preferences: any text
// another tool may have left there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Prefs::Use(engine::PreferenceStore::OpenInMemory());
    return true;
  }();
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto& store = engine::Prefs::Store();
  store.SetString("ProfileList", text);
  store.SetString("PlayDays", text);
  store.SetString("FactSetkMultiplication", text);
  // Whatever is stored, there is a child to play and only a playable set comes back.
  auto list = QV::Profiles::List();
  if (list.empty() || list.size() > QV::Profiles::kMaxProfiles) __builtin_trap();
  auto set = QV::learning::LoadFactSet(QV::Profiles::kFirstId, QV::GameMode::kMultiplication);
  if (QV::learning::CheckFactSet(QV::GameMode::kMultiplication, set)) __builtin_trap();
  for (const auto& day : QV::Learning::PlayDays(QV::Profiles::kFirstId, 1'800'000'000))
    if (day.boards < 0 || day.seconds < 0) __builtin_trap();
  return 0;
}
