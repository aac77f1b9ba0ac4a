#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/state/Round.h"
#include "tests/support/DriverProcess.h"

namespace testsupport {

// The whole game in this process, headless, with a fixed frame time, a seed, a fresh data folder
// and a fresh engine world that is thrown away after the test.
class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  void SetUp() override;
  void TearDown() override;
  // The game started again on the same data folder, in a fresh world: what a later run sees.
  void NextRun();

  void Frames(int n);
  void Seconds(float s);
  // Sets the play state and shows the board (set up and scattered).
  void PlayBoard(int puzzle, const std::string& mode, const std::string& difficulty,
                 int daily = -1);
  // Loads the scene at once, handing it a round (nothing chosen by default).
  void LoadNow(const std::string& scene, const QV::Round& round = {});
  // Pointer gestures in screen pixels, like the driver's.
  void Tap(engine::Vector2 p);
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
  void PressBack();
  engine::Vector2 ScreenOf(engine::GameObject* o) const;

  std::unique_ptr<engine::World> world;
  std::unique_ptr<TempDir> dataDir;
};

}  // namespace testsupport
