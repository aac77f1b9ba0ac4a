/*
 * Writes samples as a 16-bit PCM WAV file, building the header and data in one string before
 * anything goes to disk. `channels` only describes the data, so the samples must already be
 * interleaved to match.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// WAV is little-endian whatever the host is.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  PutU32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // integer PCM
  PutU16(bytes, static_cast<uint16_t>(channels));
  PutU32(bytes, kSampleRate);
  PutU32(bytes, kSampleRate * channels * 2);
  PutU16(bytes, static_cast<uint16_t>(channels * 2));
  PutU16(bytes, 16);
  bytes += "data";
  PutU32(bytes, dataBytes);
  for (float v : interleaved) {
    // Clamping comes first, since 1.2 would otherwise overflow 16 bits and flip sign; it becomes
    // 32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, because the stream stays in its failed state.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace soundgen
