#pragma once
#include <filesystem>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Writes 16-bit PCM at kSampleRate; `interleaved` holds `channels` samples per frame in [-1, 1].
// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels);

}  // namespace soundgen
