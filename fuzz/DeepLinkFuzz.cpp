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
#include "game/scenes/SceneNames.h"
#include "game/services/DynamicLinksHandler.h"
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
  Utils::PuzzleNumber = 0;
  Utils::Mode = QV::GameMode::kAddition;
  Utils::Difficulty = QV::DifficultyLevel::kEasy;
  Utils::DailyBonusPuzzleNumber = 7;
  DynamicLinksHandler::ProcessDynamicLink(std::string(reinterpret_cast<const char*>(data), size));
  bool changed = Utils::PuzzleNumber != 0;
  if (changed) {
    // What was taken must describe a real normal puzzle.
    if (Utils::PuzzleNumber < 1 || Utils::PuzzleNumber > Utils::totalPuzzles) __builtin_trap();
    if (static_cast<int>(Utils::Mode) < 0 || static_cast<int>(Utils::Mode) > 3) __builtin_trap();
    if (static_cast<int>(Utils::Difficulty) < 0 || static_cast<int>(Utils::Difficulty) > 2)
      __builtin_trap();
    if (Utils::DailyBonusPuzzleNumber != -1) __builtin_trap();
  } else if (Utils::Mode != QV::GameMode::kAddition ||
             Utils::Difficulty != QV::DifficultyLevel::kEasy ||
             Utils::DailyBonusPuzzleNumber != 7) {
    __builtin_trap();  // a partial change
  }
  engine::TakeLogLines();
  return 0;
}
