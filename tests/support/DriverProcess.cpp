/*
 * Runs the game binary as a child process with its stdin and stdout on pipes, and trades one
 * command line for one reply line. Send goes through SendRaw to ReadLine, which keeps surplus
 * bytes for the next call. Finish ends the conversation and marks the object as done, so the
 * destructor does not wait twice.
 */
#include "tests/support/DriverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter separates folders
  // within one.
  path_ = std::filesystem::temp_directory_path() /
          ("numbloom-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

DriverProcess::DriverProcess(std::vector<std::string> extraArgs, bool window) {
  static std::atomic<int> counter{0};
  dataDir_ = std::filesystem::temp_directory_path() /
             ("numbloom-driver-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  std::vector<std::string> args = {NUMBLOOM_BINARY,   "--driver", "--headless",        "--data-dir",
                                   dataDir_.string(), "--assets", NUMBLOOM_TEST_ASSETS};
  if (window) std::erase(args, std::string("--headless"));
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());

  int in[2], out[2];
  // Close-on-exec keeps these ends out of other children; a copy of the write end held there would
  // stop this child from seeing end of input. The dup2 copies on 0 and 1 do not inherit the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    close(in[1]);
    close(out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A fresh data folder takes the system's language; scripts expect the reference one.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C", 1);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  close(in[0]);
  // If the parent kept this end, a read would never report end of file after the child dies.
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // Writing to a dead child now returns an error, which SendRaw turns into null, instead of
  // killing the test program.
  signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
  if (pid_ > 0) {
    Finish();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

std::string DriverProcess::ReadLine() {
  for (;;) {
    // A read may bring half a line or several: "a\nb" gives "a" now and leaves "b" in the buffer.
    size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    char chunk[65536];
    ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json DriverProcess::SendRaw(const std::string& line) {
  std::string data = line + "\n";
  if (write(toChild_, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    return nullptr;
  std::string reply = ReadLine();
  if (reply.empty()) return nullptr;
  // With exceptions off, malformed text gives a discarded value, not the null that stands for a
  // failed exchange.
  return nlohmann::json::parse(reply, nullptr, false);
}

nlohmann::json DriverProcess::Send(const nlohmann::json& command) {
  return SendRaw(command.dump());
}

int DriverProcess::Finish() {
  if (pid_ <= 0) return -1;
  // Closed before waitpid, because a child still waiting for input would never exit.
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  if (fromChild_ >= 0) close(fromChild_);
  fromChild_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
