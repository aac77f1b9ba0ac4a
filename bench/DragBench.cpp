// A piece dragged across the board: lift, shadow and the lit slot under it, rendered in software at
// 960 x 540 every frame, reporting the 99th-percentile frame (input, update and render); and the
// time a touch spends starting a read-aloud phrase.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/BenchSetUp.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/audio/ReadAloud.h"
#include "game/gameplay/BoardSpace.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"

namespace {

void BM_DragFrameSoftware960x540(benchmark::State& state) {
  engine::SetLogToStderr(false);
  auto backend = engine::HeadlessBackend::Create({.headless = true, .width = 960, .height = 540});
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  bench::SetUpGameOnce();
  engine::SceneManager::LoadSceneNow("GamePlayScene", QV::Round{.puzzle = 1});
  for (int i = 0; i < 60; ++i) engine::Engine::Frame(1 / 60.0f);
  auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
  FilledPiece* piece = gc->filledPieces[0].Get();
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(piece->transform().position());
  engine::Vector2 grip{s.x, s.y};
  engine::Input::QueuePointer(engine::Input::PointerPhase::kDown, grip, 0, false);
  engine::Engine::Frame(1 / 60.0f);

  std::vector<double> ms;
  float t = 0;
  for (auto _ : state) {
    // Round and round over the board, so slots light and go dark as the piece passes.
    t += 0.05f;
    engine::Vector2 p{480 + 200 * std::cos(t), 290 + 180 * std::sin(t)};
    auto start = std::chrono::steady_clock::now();
    engine::Input::QueuePointer(engine::Input::PointerPhase::kMove, p, 0, false);
    engine::Engine::Frame(1 / 60.0f);
    backend->Render();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  if (!piece->isBeingDragged) state.SkipWithError("the drag did not start");
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  engine::Input::QueuePointer(engine::Input::PointerPhase::kUp, grip, 0, false);
  engine::Engine::Frame(1 / 60.0f);
}
BENCHMARK(BM_DragFrameSoftware960x540)->Unit(benchmark::kMillisecond)->Iterations(2000);

// A piece dropped beside a full board looks for the nearest spot that hides no label.
void BM_NearestFreeSpot(benchmark::State& state) {
  boardspace::Area area{{-8, -4.5f, 16, 9}, {-3.5f, -3.85f, 7, 7}, {{-8, 3.1f, 1.4f, 1.4f}}};
  std::vector<engine::Vector2> spots = boardspace::ScatterSpots(area);
  std::vector<engine::Vector2> others(spots.begin() + 1, spots.end());
  for (auto _ : state)
    benchmark::DoNotOptimize(boardspace::NearestFreeSpot(area, {-4.6f, 2.0f}, others, spots));
}
BENCHMARK(BM_NearestFreeSpot)->Unit(benchmark::kMicrosecond);

// "8 + 8 = 16" started from cold: every clip read from disk and decoded inside the touch's frame.
void BM_SayFactColdClips(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::SceneManager::LoadSceneNow("DifficultySelectionScene");
  engine::Engine::Frame(1 / 60.0f);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Resources::ClearCache();
    state.ResumeTiming();
    ReadAloud::SayFact(8, QV::GameMode::kAddition, 8, 16);
  }
}
BENCHMARK(BM_SayFactColdClips)->Unit(benchmark::kMicrosecond);

}  // namespace
