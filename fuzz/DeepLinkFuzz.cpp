// Deep links as another app or a web page may send them: whatever follows "=" in the address.
// A link either names a real board or changes nothing at all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/scenes/SceneNames.h"
#include "game/state/Utils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  app::Options o;
  o.assetDir = NUMBLOOM_FUZZ_ASSETS;
  o.dataDir = (std::filesystem::temp_directory_path() / "numbloom-fuzz-links").string();
  o.seed = 1;
  app::SetUpGame(o, nullptr);
  engine::Prefs::Use(engine::PreferenceStore::OpenInMemory());
  engine::SceneManager::LoadSceneNow(QV::scenes::kPuzzleSelect);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using QV::Utils;
  auto target =
      DynamicLinksHandler::ReadLink(std::string(reinterpret_cast<const char*>(data), size));
  if (target && target->round) {
    // A board link must describe a real normal puzzle.
    const QV::Round& r = *target->round;
    if (r.puzzle < 1 || r.puzzle > Utils::totalPuzzles) __builtin_trap();
    if (static_cast<int>(r.mode) < 0 || static_cast<int>(r.mode) > 3) __builtin_trap();
    if (static_cast<int>(r.difficulty) < 0 || static_cast<int>(r.difficulty) > 2) __builtin_trap();
    if (r.daily != -1) __builtin_trap();
  }
  engine::TakeLogLines();
  return 0;
}
