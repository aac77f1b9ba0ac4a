// Board figures: problem generation, board set-up, one engine frame, a saved write, start-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/BenchSetUp.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/scenedata/GamePlayScene.h"
#include "game/state/Utils.h"

namespace fs = std::filesystem;

namespace {

using bench::SetUpGameOnce;

void BM_GetProblems(benchmark::State& state) {
  ProblemsInfo info;
  scenedata::SetProblemRanges(info);
  auto mode = static_cast<QV::GameMode>(state.range(0));
  auto difficulty = static_cast<QV::DifficultyLevel>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(info.GetProblems(mode, difficulty));
}
BENCHMARK(BM_GetProblems)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// Board scene built and set up (problems, pieces, sprites, scatter). Cold drops the sprite caches
// first, so the sprite sheet comes from disk.
void BoardSetUp(benchmark::State& state, bool cold) {
  SetUpGameOnce();
  const QV::Round round{3, -1, QV::GameMode::kAddition, QV::DifficultyLevel::kMedium};
  for (auto _ : state) {
    if (cold) engine::Resources::ClearCache();
    engine::SceneManager::LoadSceneNow(QV::scenes::kGamePlay, round);
    engine::Engine::Frame(1 / 60.0f);  // Start, then set-up at the end of this frame
    benchmark::DoNotOptimize(engine::SceneManager::FindObjectOfType<GameController>());
  }
}
void BM_BoardSetUpCold(benchmark::State& state) {
  BoardSetUp(state, true);
}
void BM_BoardSetUpWarm(benchmark::State& state) {
  BoardSetUp(state, false);
}
BENCHMARK(BM_BoardSetUpCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardSetUpWarm)->Unit(benchmark::kMillisecond);

void BM_BoardFrame(benchmark::State& state) {
  SetUpGameOnce();
  engine::SceneManager::LoadSceneNow(QV::scenes::kGamePlay, QV::Round{.puzzle = 3});
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(1 / 60.0f);
  for (auto _ : state) engine::Engine::Frame(1 / 60.0f);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_PreferenceWrite(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "numbloom-bench-prefs";
  fs::create_directories(dir);
  auto store = engine::PreferenceStore::Open(dir / "preferences.db");
  int32_t v = 0;
  for (auto _ : state) store->SetInt("CoinsKey", ++v);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

// A write while another process holds the write lock: it must cost well under a frame (it waits
// a few milliseconds, then stays pending for a later retry).
void BM_PreferenceWriteLocked(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "numbloom-bench-prefs-locked";
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto store = engine::PreferenceStore::Open(dir / "preferences.db");
  store->SetInt("CoinsKey", 0);
  sqlite3* other = nullptr;
  sqlite3_open((dir / "preferences.db").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int32_t v = 0;
  for (auto _ : state) store->SetInt("CoinsKey", ++v);
  state.counters["pending"] = static_cast<double>(store->PendingWrites());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_PreferenceWriteLocked)->Iterations(50)->Unit(benchmark::kMillisecond);

// Whole process: from starting the driver to its first reply.
void BM_DriverFirstReply(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "numbloom-bench-driver";
  for (auto _ : state) {
    double seconds = bench::SecondsToFirstReply(
        {"--driver", "--headless", "--data-dir", dir.string()}, R"({"cmd":"scene"})");
    if (seconds < 0) state.SkipWithError("could not start the game");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_DriverFirstReply)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

#include "engine/backend/Backend.h"
#include "engine/backend/ChooseBackend.h"
#include "game/scenes/SceneNames.h"
#include "game/state/Round.h"

namespace {

// One board frame drawn by the software renderer at 960 x 540 (what a window without a GPU pays).
void BM_BoardFrameRendered(benchmark::State& state) {
  SetUpGameOnce();
  engine::BackendOptions o;
  o.headless = true;
  static std::unique_ptr<engine::Backend> backend = engine::ChooseBackend(o);
  engine::SceneManager::LoadSceneNow(QV::scenes::kGamePlay, QV::Round{.puzzle = 3});
  for (int i = 0; i < 60; ++i) engine::Engine::Frame(1 / 60.0f);
  engine::Engine::renderHook() = [] { backend->Render(); };
  // A piece nudged every frame, so each frame is really drawn (a still board is skipped).
  auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
  engine::Transform& moving = gc->filledPieces[0]->transform();
  float step = 0.01f;
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    step = -step;
    moving.SetPosition(moving.position() + engine::Vector3{step, 0, 0});
    engine::Engine::Frame(1 / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  engine::Engine::renderHook() = nullptr;
}
BENCHMARK(BM_BoardFrameRendered)->Iterations(600)->Unit(benchmark::kMillisecond);

// Set-up from a cold cache up to the first drawn frame: sprite sheets read and decoded from disk.
void BM_BoardSetUpColdDrawn(benchmark::State& state) {
  SetUpGameOnce();
  engine::BackendOptions o;
  o.headless = true;
  static std::unique_ptr<engine::Backend> backend = engine::ChooseBackend(o);
  for (auto _ : state) {
    engine::Resources::ClearCache();
    engine::SceneManager::LoadSceneNow(QV::scenes::kGamePlay, QV::Round{.puzzle = 5});
    engine::Engine::Frame(1 / 60.0f);
    backend->Render();
  }
}
BENCHMARK(BM_BoardSetUpColdDrawn)->Unit(benchmark::kMillisecond);

// A scene built the way a background load builds it (everything but activation).
void BM_SceneBuild(benchmark::State& state, const char* name) {
  SetUpGameOnce();
  for (auto _ : state) {
    engine::SceneManager::LoadSceneAsync(name, QV::Round{.puzzle = 3});
    engine::SceneManager::ProcessEndOfFrame();  // builds it, held at 0.9
    state.PauseTiming();
    engine::SceneManager::Reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_SceneBuild, GamePlayScene, QV::scenes::kGamePlay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, ProblemSelectScene, QV::scenes::kProblemSelect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, DifficultySelectionScene, QV::scenes::kDifficultySelection)
    ->Unit(benchmark::kMillisecond);

}  // namespace
