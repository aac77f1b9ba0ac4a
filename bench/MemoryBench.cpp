// Whole-process memory over a long run: a different puzzle every board, as a child playing an
// afternoon would. Peak resident memory after 1, 10 and 30 boards should stay close together.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class Game {
 public:
  explicit Game(bool window) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("numbloom-bench-memory-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<const char*> args = {NUMBLOOM_BINARY, "--driver", "--data-dir",
                                       dir_.c_str(),    "--seed",   "5"};
      if (!window) args.push_back("--headless");
      args.push_back(nullptr);
      execv(args[0], const_cast<char* const*>(args.data()));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Game() {
    Send(R"({"cmd":"quit"})");
    close(to_);
    close(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool Send(const std::string& line) {
    std::string data = line + "\n";
    if (write(to_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return false;
    char c;
    std::string reply;
    while (read(from_, &c, 1) == 1 && c != '\n') reply += c;
    return reply.find("\"ok\":true") != std::string::npos;
  }
  // Peak resident set so far, in MB.
  double PeakMb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

void BM_PeakMemoryOverBoards(benchmark::State& state, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("needs DISPLAY");
    return;
  }
  for (auto _ : state) {
    Game game(window);
    // The built-in normal puzzles first, then daily-bonus ones: every board a new picture.
    constexpr int kNormal = 24;
    for (int board = 1; board <= 30; ++board) {
      std::string play = board <= kNormal ? R"({"cmd":"play","puzzle":)" + std::to_string(board)
                                          : R"({"cmd":"play","puzzle":1,"daily":)" +
                                                std::to_string(board - kNormal);
      bool ok = game.Send(play + R"(,"mode":"kAddition","difficulty":"kEasy"})") &&
                game.Send(R"({"cmd":"step","frames":90})") &&
                game.Send(R"({"cmd":"screenshot","path":"/dev/null"})") &&
                game.Send(R"({"cmd":"load_scene","name":"ProblemSelectScene"})") &&
                game.Send(R"({"cmd":"step","frames":90})");
      if (!ok) {
        state.SkipWithError("the driver refused a command");
        return;
      }
      if (board == 1 || board == 10 || board == 30)
        state.counters["peak_mb_after_" + std::to_string(board)] = game.PeakMb();
    }
  }
}
BENCHMARK_CAPTURE(BM_PeakMemoryOverBoards, Headless, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemoryOverBoards, Window, true)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
