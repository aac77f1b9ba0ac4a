/*
 * Leaves a trace of failures in two ways that share only the folder setting. Non-fatal reports are
 * appended through a stream, with the folder looked up at each call. Fatal signals go to a handler
 * that uses plain system calls and a path buffer filled in advance, so SetFolder must come before
 * InstallCrashHandler: a later change moves the non-fatal reports but not the native crash file.
 */
#include "engine/services/CrashReports.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"

namespace engine {
namespace {

// The process's, like the signal handlers that write into it: a crash ends the process, whichever
// world it was running.
std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder;
  return folder;
}

// Filled before any signal can arrive: the handler may not allocate.
char gCrashPath[4096];

void WriteAll(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

extern "C" void OnFatalSignal(int sig) {
  int fd = ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    char line[64] = "native crash: signal ";
    size_t len = std::strlen(line);
    // The signal number in decimal, without printf.
    char digits[12];
    int n = 0, v = sig;
    // Digits come out lowest first and are copied back in reverse: 17 is stored as 7, 1 and
    // written as 17.
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0 && n < 11);
    while (n > 0) line[len++] = digits[--n];
    line[len++] = '\n';
    line[len] = 0;
    WriteAll(fd, line);
    ::fsync(fd);
    ::close(fd);
  }
  // With the default action back, the same signal ends the process, so its exit status still names
  // the cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void CrashReports::SetFolder(const std::filesystem::path& folder) {
  FolderSetting() = folder;
}

std::filesystem::path CrashReports::Folder() {
  return FolderSetting().empty() ? PersistentDataPath() : FolderSetting();
}

bool CrashReports::LogException(const std::string& message) {
  std::filesystem::path path = Folder() / kReportFile;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::app);
  out << "non-fatal " << Clock::FormatLocal(Clock::Now()) << " " << message << "\n";
  // Buffered text may fail only when written out, so the flush must come before the check.
  out.flush();
  if (!out) {
    Log("CrashReports: cannot write " + path.string());
    return false;
  }
  return true;
}

void CrashReports::InstallCrashHandler() {
  std::string path = (Folder() / kNativeCrashFile).string();
  // The copy stops one byte short, so the zeroed last byte of the static buffer still ends the
  // string.
  std::strncpy(gCrashPath, path.c_str(), sizeof(gCrashPath) - 1);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

void CrashReports::ForceNativeCrash() {
  Log("CrashReports: forcing a native crash");
  std::abort();
}

}  // namespace engine
