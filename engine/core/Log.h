#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain debug log lines: no levels, no file. Lines go to standard error and are kept in the
// current world for the driver's "log" command until it takes them. Main thread only.
void Log(std::string_view line);

// Lines the current world logged since the last call; empties its buffer.
std::vector<std::string> TakeLogLines();

// Tests and benchmarks silence standard error; the buffer still fills.
void SetLogToStderr(bool enabled);

}  // namespace engine
