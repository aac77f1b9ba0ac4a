#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// A numbloom process under the automation driver, spoken to over pipes.
class DriverProcess {
 public:
  // Headless unless `window` (which needs a display).
  explicit DriverProcess(std::vector<std::string> extraArgs = {}, bool window = false);
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one line, returns the reply line parsed (a JSON null if the process died).
  nlohmann::json Send(const nlohmann::json& command);
  nlohmann::json SendRaw(const std::string& line);
  // Closes stdin and waits; the exit status.
  int Finish();
  const std::filesystem::path& dataDir() const { return dataDir_; }
  int pid() const { return pid_; }

 private:
  std::string ReadLine();
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
  std::filesystem::path dataDir_;
};

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
