/*
 * Screens an address by its scheme, passes it to the desktop and reports through a callback
 * whether it opened. On Linux the opener is a child process: Start queues it, and Poll, given SDL
 * tick times, collects its exit status without blocking. Elsewhere SDL answers at once, so the
 * callback runs before Open returns, as it does on Linux for a refused address or a failed spawn.
 */
#include "engine/backend/sdl/UrlOpener.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"

#if defined(__linux__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace engine {

bool UrlOpener::MayOpen(std::string_view url) {
  static constexpr std::array<std::string_view, 5> kSchemes = {
      "https:", "http:", "mailto:", "file:", "appstream:"};
  std::string lower;
  for (char c : url.substr(0, 12))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view scheme : kSchemes)
    if (lower.starts_with(scheme) && url.size() > scheme.size()) return true;
  return false;
}

void UrlOpener::Open(const std::string& url, Application::OpenResult done) {
  if (!MayOpen(url)) {
    Log("OpenURL refused: not an address the game opens");
    done(false);
    return;
  }
  Start(url, std::move(done));
}

#if defined(__linux__)

void UrlOpener::Start(const std::string& url, Application::OpenResult done) {
  // The address is one argument of a fixed program, never read by a shell.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, "xdg-open", &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (err != 0) {
    Log("OpenURL failed: no opener");
    done(false);
    return;
  }
  pending_.push_back({pid, SDL_GetTicks64(), std::move(done)});
}

void UrlOpener::Poll(uint64_t nowMs) {
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    int status = 0;
    pid_t r = waitpid(p.pid, &status, WNOHANG);
    if (r == 0) {
      // The callback is moved out before it runs, so it stays valid if it calls Open and pending_
      // reallocates. The entry stays queued after this answer so that the child is still reaped.
      if (p.done && nowMs - p.startedMs >= kAnswerWithinMs) std::exchange(p.done, nullptr)(true);
      ++i;
      continue;
    }
    // A waitpid error or death by signal also counts as not opened.
    bool opened = r == p.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!opened) Log("OpenURL failed: nothing could open the address");
    if (p.done) std::exchange(p.done, nullptr)(opened);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

UrlOpener::~UrlOpener() {
  // Openers still running are left to finish on their own; only their answers are dropped.
  for (Pending& p : pending_) waitpid(p.pid, nullptr, WNOHANG);
}

#else

void UrlOpener::Start(const std::string& url, Application::OpenResult done) {
  bool opened = SDL_OpenURL(url.c_str()) == 0;
  if (!opened) Log("OpenURL failed: " + std::string(SDL_GetError()));
  done(opened);
}

void UrlOpener::Poll(uint64_t) {}

UrlOpener::~UrlOpener() = default;

#endif

}  // namespace engine
