#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<std::string>& Buffer() {
  static std::vector<std::string> lines;
  return lines;
}
bool& ToStderr() {
  static bool enabled = true;
  return enabled;
}
// The driver may never ask; keep the buffer from growing without bound.
constexpr size_t kMaxBufferedLines = 5000;
}  // namespace

void Log(std::string_view line) {
  if (ToStderr()) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  auto& buffer = Buffer();
  if (buffer.size() >= kMaxBufferedLines) buffer.erase(buffer.begin());
  buffer.emplace_back(line);
}

std::vector<std::string> TakeLogLines() {
  std::vector<std::string> out;
  out.swap(Buffer());
  return out;
}

void SetLogToStderr(bool enabled) {
  ToStderr() = enabled;
}

}  // namespace engine
