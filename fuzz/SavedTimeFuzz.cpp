// The daily bonus's saved claim time: local date and time text read back from the preferences.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto t = engine::Clock::ParseLocal(text)) {
    // A time that parses is within the clock's range, so moving and printing it is safe.
    engine::Clock::pinned() = *t;
    engine::Clock::Shift(static_cast<double>(engine::Clock::kMaxOffsetSeconds));
    (void)engine::Clock::FormatLocal(engine::Clock::Now());
    engine::Clock::offsetSeconds() = 0;
    engine::Clock::pinned().reset();
  }
  return 0;
}
