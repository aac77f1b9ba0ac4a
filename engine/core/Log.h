#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain debug log lines: no levels, no file. Lines go to standard error and are kept for the
// driver's "log" command until it takes them.
void Log(std::string_view line);

// Lines logged since the last call; empties the buffer.
std::vector<std::string> TakeLogLines();

// Tests and benchmarks silence standard error; the buffer still fills.
void SetLogToStderr(bool enabled);

}  // namespace engine
