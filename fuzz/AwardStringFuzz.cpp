// The pending award as stored in the preferences: any text another tool may have left there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "game/state/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Prefs::Use(engine::PreferenceStore::OpenInMemory());
    return true;
  }();
  (void)ready;
  engine::Prefs::SetString("lastPuzzleAwardKey",
                           std::string(reinterpret_cast<const char*>(data), size));
  if (auto award = QV::Utils::GetPuzzleAward()) {
    // What parses must describe a real board.
    if (static_cast<int>(award->gameMode) < 0 || static_cast<int>(award->gameMode) > 3)
      __builtin_trap();
    if (static_cast<int>(award->difficulty) < 0 || static_cast<int>(award->difficulty) > 2)
      __builtin_trap();
  }
  return 0;
}
