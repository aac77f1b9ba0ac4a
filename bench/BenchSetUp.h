#pragma once
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialPanel.h"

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
  // Boards here are not the run's first: no tutorial in front of them (its own benchmark asks).
  TutorialPanel::canPlayTutorial = false;
  GameController::shouldShowShakeDemo = false;
  engine::Input::SetAcceleration(true, {0, 0, -1});
}

// The software renderer at 960 x 540 without a window, made once per benchmark process.
inline engine::Backend& SoftwareRenderer() {
  engine::BackendOptions o;
  o.headless = true;
  static std::unique_ptr<engine::Backend> backend = engine::Backend::Create(o);
  return *backend;
}

}  // namespace bench
