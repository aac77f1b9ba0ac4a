// Gallery figures: built and drawn, a frame while the award's coins fly, memory while browsing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/BenchSetUp.h"
#include "engine/backend/Backend.h"
#include "engine/core/Scene.h"
#include "engine/ui/PagedScrollView.h"
#include "game/menus/AwardAnimPanel.h"
#include "game/menus/PuzzleSelectScene.h"
#include "game/state/Utils.h"

namespace {

constexpr float kDt = 1 / 60.0f;

engine::Backend& Renderer() {
  return bench::SoftwareRenderer();
}

// CPU time of this thread in milliseconds: a frame's cost, whatever else the machine is doing.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The gallery scene built, started and its first frame drawn, with warm caches.
void BM_GalleryFirstFrame(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = Renderer();
  QV::Utils::ClearLastPuzzleAward();
  engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
  engine::Engine::Frame(kDt);
  backend.Render();
  for (auto _ : state) {
    engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
    engine::Engine::Frame(kDt);
    backend.Render();
  }
}
BENCHMARK(BM_GalleryFirstFrame)->Unit(benchmark::kMillisecond);

// Every frame of a 50-coin award with its medal, drawn by the software renderer at 960 x 540.
void BM_AwardFrameRendered(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = Renderer();
  auto startAward = [] {
    QV::Utils::SetLastPuzzleAward(2, QV::GameMode::kAddition, QV::DifficultyLevel::kEasy,
                                  QV::PuzzleAward::PuzzleType::kNormal);
    QV::Utils::ClearAllData();  // first result again: the medal form
    QV::Utils::SetLastPuzzleAward(2, QV::GameMode::kAddition, QV::DifficultyLevel::kEasy,
                                  QV::PuzzleAward::PuzzleType::kNormal);
    engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
    while (!engine::SceneManager::FindObjectOfType<AwardAnimPanel>()) engine::Engine::Frame(kDt);
  };
  startAward();
  engine::Engine::renderHook() = [&backend] { backend.Render(); };
  std::vector<double> ms;
  for (auto _ : state) {
    double start = ThreadCpuMs();
    engine::Engine::Frame(kDt);
    ms.push_back(ThreadCpuMs() - start);
    if (!engine::SceneManager::FindObjectOfType<AwardAnimPanel>()) {
      state.PauseTiming();
      engine::Engine::renderHook() = nullptr;
      startAward();
      engine::Engine::renderHook() = [&backend] { backend.Render(); };
      state.ResumeTiming();
    }
  }
  engine::Engine::renderHook() = nullptr;
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["p99_cpu_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_AwardFrameRendered)->Iterations(1200)->Unit(benchmark::kMillisecond);

// A settled gallery, the home screen, where a child spends the most time: the gift shakes to say a
// daily puzzle is waiting, nothing else moves. Update work (the components' per-frame calls and
// what they look up) and drawing are timed apart; the renderer draws only what changed.
void BM_GalleryIdleFrame(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = Renderer();
  QV::Utils::ClearLastPuzzleAward();
  engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
  for (int i = 0; i < 120; ++i) {
    engine::Engine::Frame(kDt);
    backend.Render();
  }
  double update = 0, draw = 0;
  int frames = 0;
  for (auto _ : state) {
    double start = ThreadCpuMs();
    engine::Engine::Frame(kDt);
    double mid = ThreadCpuMs();
    backend.Render();
    update += mid - start;
    draw += ThreadCpuMs() - mid;
    ++frames;
  }
  state.counters["update_cpu_ms"] = frames ? update / frames : 0;
  state.counters["draw_cpu_ms"] = frames ? draw / frames : 0;
}
BENCHMARK(BM_GalleryIdleFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

// Browses every page twice, drawing each: the second pass must not grow the peak.
void BM_BrowseAllPages(benchmark::State& state) {
  bench::SetUpGameOnce();
  engine::Backend& backend = Renderer();
  QV::Utils::ClearLastPuzzleAward();
  engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
  for (int i = 0; i < 30; ++i) engine::Engine::Frame(kDt);
  auto* scroller = engine::SceneManager::FindObjectOfType<engine::PagedScrollView>();
  auto sweep = [&] {
    for (int page = 0; page < scroller->PageCount(); ++page) {
      scroller->GoToScreen(page);
      for (int i = 0; i < 20; ++i) {
        engine::Engine::Frame(kDt);
        backend.Render();
      }
    }
  };
  double before = PeakRssMb();
  for (auto _ : state) sweep();
  double afterFirst = PeakRssMb();
  sweep();
  double afterSecond = PeakRssMb();
  state.counters["peak_rss_mb"] = afterSecond;
  state.counters["first_sweep_growth_mb"] = afterFirst - before;
  state.counters["second_sweep_growth_mb"] = afterSecond - afterFirst;
}
BENCHMARK(BM_BrowseAllPages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
