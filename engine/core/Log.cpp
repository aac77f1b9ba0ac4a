#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/World.h"

namespace engine {
namespace {
struct Lines {
  std::vector<std::string> lines;
};
std::vector<std::string>& Buffer() {
  return World::Current().Get<Lines>().lines;
}
bool& ToStderr() {
  // Standard error is the process's, so whether lines go there is too.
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
