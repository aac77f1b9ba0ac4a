// What knowing each child costs: recording an answer, the grown-ups' report with 10,000 answers,
// a board set up from a fact set with practice on, and switching to another child.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/BenchSetUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/Prefs.h"
#include "game/gameplay/LearningBoard.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"
#include "game/learning/Report.h"
#include "game/profiles/Profiles.h"
#include "game/scenedata/GamePlayScene.h"
#include "game/scenedata/LearningTemplates.h"
#include "game/scenes/SceneNames.h"
#include "game/ui/LearningReportPanel.h"
#include "game/ui/Popup.h"

namespace fs = std::filesystem;
using QV::GameMode;
using QV::Learning;
using QV::Profiles;

namespace {

constexpr float kDt = 1.0f / 60;

// A fresh answers file holding `count` answers of the current child, spread over two weeks.
void FillAnswers(int32_t owner, int count) {
  fs::path file = engine::PersistentDataPath() / engine::AnswerStore::kFileName;
  engine::AnswerStore::Use(nullptr);
  fs::remove(file);
  engine::AnswerStore::Use(engine::AnswerStore::Open(file));
  std::mt19937 rng(7);
  int64_t now = Learning::Now();
  for (int i = 0; i < count; ++i) {
    engine::AnswerRecord r;
    r.owner = owner;
    r.kind = static_cast<int32_t>(rng() % 4);
    r.a = static_cast<int32_t>(rng() % 11);
    r.b = static_cast<int32_t>(1 + rng() % 10);
    if (r.kind == 3) r.a *= r.b;
    r.given = QV::learning::ResultOf(static_cast<GameMode>(r.kind), r.a, r.b);
    r.right = rng() % 5 != 0;
    r.millis = static_cast<int32_t>(1000 + rng() % 6000);
    r.at = now - static_cast<int64_t>(rng() % (14 * 24 * 3600));
    r.session = r.at - 20;
    engine::AnswerStore::Current().Add(r);
  }
  engine::AnswerStore::Current().Flush();
}

// One drop on a sum, as the board records it during a frame.
void BM_RecordAnswer(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 2000);
  Learning::BoardStarted();
  int i = 0;
  for (auto _ : state) {
    Learning::Record(GameMode::kAddition, i % 10, 3, i % 10 + 3, i % 7 != 0, false, 2.5);
    if (++i % 4096 == 0) {
      state.PauseTiming();
      Learning::Flush();
      state.ResumeTiming();
    }
  }
  Learning::Flush();
}
BENCHMARK(BM_RecordAnswer)->Unit(benchmark::kMicrosecond);

// A board's answers saved as the board ends (one transaction, synced).
void BM_SaveOneBoardOfAnswers(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 10000);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 20; ++i)
      Learning::Record(GameMode::kMultiplication, i % 10 + 1, 4, (i % 10 + 1) * 4, true, false, 2);
    state.ResumeTiming();
    Learning::Flush();
  }
}
BENCHMARK(BM_SaveOneBoardOfAnswers)->Unit(benchmark::kMillisecond);

// The report's figures for one operation, from 10,000 stored answers.
void BM_ReportFigures10000(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 10000);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        QV::learning::BuildReport(Profiles::CurrentId(), GameMode::kAddition, Learning::Now()));
}
BENCHMARK(BM_ReportFigures10000)->Unit(benchmark::kMillisecond);

// The report panel opened over the gallery and drawn once, with 10,000 answers stored and read
// from the file (cold: the store is opened afresh each time).
void BM_ReportOpens10000(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 10000);
  engine::SceneManager::LoadSceneNow("PuzzleSelectScene");
  engine::Engine::Frame(kDt);
  fs::path file = engine::PersistentDataPath() / engine::AnswerStore::kFileName;
  for (auto _ : state) {
    state.PauseTiming();
    engine::AnswerStore::Use(engine::AnswerStore::Open(file));
    state.ResumeTiming();
    auto* panel = PopupManager::ShowOverlay(scenedata::kLearningReportTemplate, nullptr);
    engine::Engine::Frame(kDt);
    state.PauseTiming();
    if (panel) engine::Destroy(panel->gameObject());
    engine::Engine::Frame(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReportOpens10000)->Unit(benchmark::kMillisecond);

// A board's sixteen sums from a chosen fact set with practice of missed facts on, 10,000 answers.
void BM_BoardSumsFactSetAndPractice(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 10000);
  ProblemsInfo info;
  scenedata::SetProblemRanges(info);
  QV::learning::SaveFactSet(Profiles::CurrentId(), GameMode::kMultiplication, {0, {2, 5, 10}});
  Learning::SetPracticeMissed(Profiles::CurrentId(), true);
  int64_t now = Learning::Now();
  for (auto _ : state)
    benchmark::DoNotOptimize(LearningBoardProblems(
        info, GameMode::kMultiplication, QV::DifficultyLevel::kMedium, Profiles::CurrentId(), now));
  QV::learning::SaveFactSet(Profiles::CurrentId(), GameMode::kMultiplication, {});
  Learning::SetPracticeMissed(Profiles::CurrentId(), false);
}
BENCHMARK(BM_BoardSumsFactSetAndPractice)->Unit(benchmark::kMicrosecond);

// The whole board scene set up (sums, pieces, sprites, scatter) from a fact set with practice on
// and 10,000 answers stored: the figure to hold against the board's set-up target.
void BM_BoardSetUpFactSetAndPractice(benchmark::State& state) {
  bench::SetUpGameOnce();
  FillAnswers(Profiles::CurrentId(), 10000);
  QV::learning::SaveFactSet(Profiles::CurrentId(), GameMode::kMultiplication, {0, {2, 5, 10}});
  Learning::SetPracticeMissed(Profiles::CurrentId(), true);
  const QV::Round round{3, -1, GameMode::kMultiplication, QV::DifficultyLevel::kMedium};
  for (auto _ : state) {
    engine::SceneManager::LoadSceneNow(QV::scenes::kGamePlay, round);
    engine::Engine::Frame(kDt);  // Start, then set-up at the end of this frame
  }
  QV::learning::SaveFactSet(Profiles::CurrentId(), GameMode::kMultiplication, {});
  Learning::SetPracticeMissed(Profiles::CurrentId(), false);
}
BENCHMARK(BM_BoardSetUpFactSetAndPractice)->Unit(benchmark::kMillisecond);

// Switching to the other child and reading their 10,000 answers from the file.
void BM_ProfileSwitch(benchmark::State& state) {
  bench::SetUpGameOnce();
  int32_t first = Profiles::CurrentId();
  int32_t second = 0;
  for (const auto& p : Profiles::List())
    if (p.id != first) second = p.id;
  if (!second) second = Profiles::Add(Profiles::FreeAvatars().front()).id;
  FillAnswers(second, 10000);
  fs::path file = engine::PersistentDataPath() / engine::AnswerStore::kFileName;
  bool there = false;
  for (auto _ : state) {
    state.PauseTiming();
    engine::AnswerStore::Use(engine::AnswerStore::Open(file));
    state.ResumeTiming();
    int32_t to = there ? first : second;
    Profiles::Select(to);
    benchmark::DoNotOptimize(Learning::Answers(to).size());
    there = !there;
  }
  Profiles::Select(first);
}
BENCHMARK(BM_ProfileSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
