#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Crash reporting without a service: reports are lines in files of the data folder, where a
// tester (or a later upload) finds them.
//   crash_reports.log   one line per non-fatal report
//   native_crash.txt    written by the signal handler when the process dies
struct CrashReports {
  static constexpr const char* kReportFile = "crash_reports.log";
  static constexpr const char* kNativeCrashFile = "native_crash.txt";

  // Where reports go; the data folder until set.
  static void SetFolder(const std::filesystem::path& folder);
  static std::filesystem::path Folder();
  // Appends "non-fatal <local time> <message>"; false (one log line) when it cannot be written.
  static bool LogException(const std::string& message);
  // Catches fatal signals, writes the native crash file, then lets the signal end the process.
  static void InstallCrashHandler();
  // Ends the process abnormally (through the handler when installed).
  [[noreturn]] static void ForceNativeCrash();
};

}  // namespace engine
