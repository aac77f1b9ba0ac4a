#include "tests/support/GameFixture.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/content/AssetBundleManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/state/GameTypes.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"

namespace testsupport {

void GameFixture::SetUp() {
  engine::SetLogToStderr(false);
  // A fresh install takes the system's language: every test starts from the same one.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "C", 1);
  world.reset();  // a test may set up again; the old world must end before the new one starts
  dataDir = std::make_unique<TempDir>();
  NextRun();
}

void GameFixture::NextRun() {
  world.reset();
  world = std::make_unique<engine::World>();
  app::Options o;
  o.dataDir = dataDir->path().string();
  o.assetDir = NUMBLOOM_TEST_ASSETS;
  o.seed = 1234;
  app::SetUpGame(o, nullptr);
  engine::Engine::inputHook() = [] { engine::Input::ProcessFrame(); };
  // By default a board is not this run's first one (no tutorial, no shake demonstration) and the
  // device has an accelerometer lying still; tests of the first-use helps change that.
  TutorialPanel::canPlayTutorial() = false;
  GameController::shouldShowShakeDemo() = false;
  engine::Input::SetAcceleration(true, {0, 0, -1});
  engine::TakeLogLines();
}

void GameFixture::TearDown() {
  world.reset();  // before the data folder: scenes may still save on their way out
  dataDir.reset();
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Frame(kDt);
}

void GameFixture::Seconds(float s) {
  Frames(static_cast<int>(s / kDt + 0.999f));
}

void GameFixture::LoadNow(const std::string& scene, const QV::Round& round) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, round));
}

void GameFixture::PlayBoard(int puzzle, const std::string& mode, const std::string& difficulty,
                            int daily) {
  LoadNow(QV::scenes::kGamePlay, QV::Round{puzzle, daily, *QV::ParseGameMode(mode),
                                           *QV::ParseDifficultyLevel(difficulty)});
  Frames(2);
}

void GameFixture::Tap(engine::Vector2 p) {
  engine::gestures::Tap(p, [this] { Frames(1); });
}

void GameFixture::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
  engine::gestures::Drag(from, to, steps, [this] { Frames(1); });
}

void GameFixture::PressBack() {
  engine::Input::QueueKey(engine::Key::kBack, true);
  Frames(1);
  engine::Input::QueueKey(engine::Key::kBack, false);
  Frames(1);
}

engine::Vector2 GameFixture::ScreenOf(engine::GameObject* o) const {
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(o->transform().position());
  return {s.x, s.y};
}

}  // namespace testsupport
