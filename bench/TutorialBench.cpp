// The talking tutorial: how soon it shows after the board is set up, and what a frame costs while
// its letters are written out and the character's mouth moves (software renderer, 960 x 540).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchSetUp.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ProgressiveText.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"

namespace {

void LoadFirstBoard() {
  TutorialPanel::canPlayTutorial() = true;
  GameController::shouldShowShakeDemo() = true;
  engine::Input::SetAcceleration(true, {0, 0, -1});
  engine::SceneManager::LoadSceneNow("GamePlayScene", QV::Round{.puzzle = 3});
}

bool TutorialShown() {
  auto* panel = engine::SceneManager::FindObjectOfType<TutorialPanel>();
  return panel && panel->IsShowing();
}

// Frames from the board's set-up (the end of its first frame) to the first frame drawn with the
// tutorial on screen.
void BM_TutorialFirstFrame(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = bench::SoftwareRenderer();
  int framesAfterSetUp = 0;
  for (auto _ : state) {
    LoadFirstBoard();
    engine::Engine::Frame(1 / 60.0f);  // set-up runs at the end of this frame
    framesAfterSetUp = 0;
    while (!TutorialShown() && framesAfterSetUp < 10) {
      engine::Engine::Frame(1 / 60.0f);
      ++framesAfterSetUp;
    }
    backend.Render();
  }
  state.counters["frames_after_setup"] = framesAfterSetUp;
}
BENCHMARK(BM_TutorialFirstFrame)->Unit(benchmark::kMillisecond);

// Every frame drawn while a step's text is written out and the mouth opens and closes; the step's
// text starts again whenever it is done, so every measured frame reveals letters.
void BM_TutorialRevealFrame(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = bench::SoftwareRenderer();
  LoadFirstBoard();
  engine::Engine::Frame(1 / 60.0f);
  engine::Engine::renderHook() = [&backend] { backend.Render(); };
  auto* text = engine::SceneManager::FindObjectOfType<ProgressiveText>();
  std::string line = text->targetStr;
  std::vector<double> ms;
  for (auto _ : state) {
    if (!text->IsRevealing()) text->SetText(line, 0.05f);
    auto start = std::chrono::steady_clock::now();
    engine::Engine::Frame(1 / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  engine::Engine::renderHook() = nullptr;
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_TutorialRevealFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
