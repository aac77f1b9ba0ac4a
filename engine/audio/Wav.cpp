/*
 * Walks a RIFF file's chunks to find its format and data size, and turns 8- or 16-bit PCM into
 * 16-bit samples. The header reader needs a seekable stream and on success leaves it at the first
 * sample; the sample reader depends on that and reads straight on from there. The fmt chunk has to
 * come before data.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) {
  // Assembles the little-endian value byte by byte, so the machine's own byte order does not
  // matter.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

bool ReadBytes(std::istream& in, unsigned char* out, size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || fileSize < 12) return std::nullopt;

  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), riff.size())) return std::nullopt;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;

  WavInfo info;
  bool haveFmt = false;
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize) {
    std::array<unsigned char, 8> header{};
    in.seekg(pos);
    if (!ReadBytes(in, header.data(), header.size())) break;
    uint32_t size = U32(header.data() + 4);
    std::streamoff body = pos + 8;
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      // The first 16 bytes hold every field used here; the rest of a longer fmt chunk is passed
      // over by its size below.
      if (size < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) return std::nullopt;
      info.format = U16(fmt.data());
      info.channels = U16(fmt.data() + 2);
      info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
      info.blockAlign = U16(fmt.data() + 12);
      info.bitsPerSample = U16(fmt.data() + 14);
      haveFmt = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (!haveFmt) return std::nullopt;
      // Writers that stream leave the size unset or too big; trust the file length then.
      uint64_t available = static_cast<uint64_t>(fileSize - body);
      // A size of 0xFFFFFFFF in a 1044-byte file whose samples start at byte 44 becomes 1000.
      info.dataBytes = std::min<uint64_t>(size, available);
      int frameBytes =
          info.blockAlign > 0 ? info.blockAlign : info.channels * ((info.bitsPerSample + 7) / 8);
      if (frameBytes <= 0 || info.sampleRate <= 0) return std::nullopt;
      // 176400 bytes at 4 bytes a frame are 44100 frames, which at 44100 Hz last 1 second.
      info.seconds =
          static_cast<float>(static_cast<double>(info.dataBytes) / frameBytes / info.sampleRate);
      return info;
    }
    // A 5-byte chunk takes up 6, so the next header is at body + 6.
    pos = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ReadWavInfo(in);
}

std::optional<WavSamples> ReadWavSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  auto info = ReadWavInfo(in);  // leaves the stream at the start of the samples
  if (!info || info->format != 1 || info->channels <= 0 ||
      (info->bitsPerSample != 8 && info->bitsPerSample != 16))
    return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(info->dataBytes));
  if (!ReadBytes(in, bytes.data(), bytes.size())) return std::nullopt;
  WavSamples out{*info, {}};
  if (info->bitsPerSample == 8) {
    out.samples.reserve(bytes.size());
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (unsigned char b : bytes) out.samples.push_back(static_cast<int16_t>((b - 128) * 256));
  } else {
    out.samples.reserve(bytes.size() / 2);
    // An odd byte left over at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      out.samples.push_back(static_cast<int16_t>(U16(bytes.data() + i)));
  }
  return out;
}

}  // namespace engine
