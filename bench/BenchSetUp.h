#pragma once
#include <filesystem>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace bench {

// The game set up once per benchmark process, headless, on a scratch data folder.
inline void SetUpGameOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::SetLogToStderr(false);
  app::Options o;
  o.assetDir = NUMBLOOM_TEST_ASSETS;
  o.dataDir = (std::filesystem::temp_directory_path() / "numbloom-bench").string();
  o.seed = 42;
  app::SetUpGame(o, nullptr);
  engine::Engine::inputHook = [] { engine::Input::ProcessFrame(); };
}

}  // namespace bench
