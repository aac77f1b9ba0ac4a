// Whole-process memory over a long run: a different puzzle every board, as a child playing an
// afternoon would. Peak resident memory after 1, 10 and 30 boards should stay close together.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/DriverProcess.h"

namespace {

// Peak resident set of a process so far, in MB.
double PeakMb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

void BM_PeakMemoryOverBoards(benchmark::State& state, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("needs DISPLAY");
    return;
  }
  for (auto _ : state) {
    testsupport::DriverProcess game({"--seed", "5"}, window);
    auto ok = [&](const nlohmann::json& command) { return game.Send(command)["ok"] == true; };
    // The built-in normal puzzles first, then daily-bonus ones: every board a new picture.
    constexpr int kNormal = 24;
    for (int board = 1; board <= 30; ++board) {
      nlohmann::json play = {{"cmd", "play"},
                             {"puzzle", board <= kNormal ? board : 1},
                             {"daily", board <= kNormal ? -1 : board - kNormal},
                             {"mode", "kAddition"},
                             {"difficulty", "kEasy"}};
      if (!ok(play) || !ok({{"cmd", "step"}, {"frames", 90}}) ||
          !ok({{"cmd", "screenshot"}, {"path", "/dev/null"}}) ||
          !ok({{"cmd", "load_scene"}, {"name", "PuzzleSelectScene"}}) ||
          !ok({{"cmd", "step"}, {"frames", 90}})) {
        state.SkipWithError("the driver refused a command");
        return;
      }
      if (board == 1 || board == 10 || board == 30)
        state.counters["peak_mb_after_" + std::to_string(board)] = PeakMb(game.pid());
    }
  }
}
BENCHMARK_CAPTURE(BM_PeakMemoryOverBoards, Headless, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemoryOverBoards, Window, true)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
