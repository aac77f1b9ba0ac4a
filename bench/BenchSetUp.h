#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/backend/Backend.h"
#include "engine/backend/ChooseBackend.h"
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
  engine::Engine::inputHook() = [] { engine::Input::ProcessFrame(); };
  // Boards here are not the run's first: no tutorial in front of them (its own benchmark asks).
  TutorialPanel::canPlayTutorial() = false;
  GameController::shouldShowShakeDemo() = false;
  engine::Input::SetAcceleration(true, {0, 0, -1});
}

// The software renderer at 960 x 540 without a window, made once per benchmark process.
inline engine::Backend& SoftwareRenderer() {
  engine::BackendOptions o;
  o.headless = true;
  static std::unique_ptr<engine::Backend> backend = engine::ChooseBackend(o);
  return *backend;
}

// Starts the game with these arguments (after the binary), sends one driver line and returns the
// seconds until its reply arrived; negative when the process could not be started.
inline double SecondsToFirstReply(std::vector<std::string> args, const char* line) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return -1;
  args.insert(args.begin(), NUMBLOOM_BINARY);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  std::string text = std::string(line) + "\n";
  bool sent = write(in[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  char c;
  while (sent && read(out[0], &c, 1) == 1 && c != '\n') {
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(in[1]);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return sent ? seconds : -1;
}

}  // namespace bench
