// Automation driver lines: one JSON command per line, as a test script or a stray process might
// send them. The game runs headless without a renderer (no file is ever written) and with an
// in-memory store. Lines asking for long runs of frames are left out: slowness is not a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "game/scenedata/SceneRegistry.h"

namespace {

bool Quick(const std::string& line) {
  auto cmd = nlohmann::json::parse(line, nullptr, false);
  if (!cmd.is_object()) return true;
  const std::pair<const char*, double> limits[] = {{"frames", 120}, {"seconds", 2}, {"steps", 60}};
  for (auto [key, most] : limits) {
    auto it = cmd.find(key);
    if (it != cmd.end() && it->is_number() && it->get<double>() > most) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  app::Options o;
  o.assetDir = NUMBLOOM_FUZZ_ASSETS;
  o.dataDir = (std::filesystem::temp_directory_path() / "numbloom-fuzz-driver").string();
  o.seed = 1;
  app::SetUpGame(o, nullptr);
  engine::Prefs::Use(engine::PreferenceStore::OpenInMemory());
  engine::SceneManager::LoadSceneNow(scenedata::kFirstScene);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static app::Driver driver(nullptr, 1.0f / 60.0f);
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int lines = 0; start <= input.size() && lines < 8; ++lines) {
    size_t end = input.find('\n', start);
    std::string line =
        input.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (Quick(line)) {
      nlohmann::json reply = driver.HandleLine(line);
      if (!reply.is_object() || !reply.contains("ok")) __builtin_trap();
      (void)reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  engine::TakeLogLines();
  return 0;
}
