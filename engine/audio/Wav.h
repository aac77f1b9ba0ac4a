#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <vector>

namespace engine {

// What a RIFF/WAVE header says about its samples.
struct WavInfo {
  int format = 0;  // 1 = PCM, 3 = float, 0xFFFE = extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  uint64_t dataBytes = 0;  // clamped to what the file really holds
  float seconds = 0;
};

// Reads the fmt and data chunk headers; the samples are skipped, not read. nullopt when the stream
// is not a WAV file or lacks either chunk.
std::optional<WavInfo> ReadWavInfo(std::istream& in);
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path);

// A WAV file's samples as signed 16-bit values, frames interleaved. 8- and 16-bit PCM only:
// nullopt for any other encoding or an unreadable file.
struct WavSamples {
  WavInfo info;
  std::vector<int16_t> samples;
};
std::optional<WavSamples> ReadWavSamples(const std::filesystem::path& path);

}  // namespace engine
