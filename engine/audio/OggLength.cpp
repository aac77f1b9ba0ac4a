#include "engine/audio/OggLength.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

uint64_t LittleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::optional<double> ReadOggSeconds(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // First page: a 27-byte header, its segment table, then the identification packet: Vorbis
  // ("\x01vorbis", its sample rate) or Opus ("OpusHead", always counted at 48 kHz, minus the
  // decoder's pre-skip).
  unsigned char head[27 + 255 + 30];
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() < 27 || std::memcmp(head, "OggS", 4) != 0) return std::nullopt;
  size_t packet = 27 + head[26];
  if (static_cast<size_t>(in.gcount()) < packet + 16) return std::nullopt;
  uint64_t rate = 0, skip = 0;
  if (std::memcmp(head + packet, "\x01vorbis", 7) == 0) {
    rate = LittleEndian(head + packet + 12, 4);
  } else if (std::memcmp(head + packet, "OpusHead", 8) == 0) {
    rate = 48000;
    skip = LittleEndian(head + packet + 10, 2);
  }
  if (rate == 0) return std::nullopt;
  // Last page: the last "OggS" in the file's tail holds the total sample count.
  in.clear();
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  std::streamoff tail = std::min<std::streamoff>(size, 64 * 1024);
  std::vector<unsigned char> end(static_cast<size_t>(tail));
  in.seekg(size - tail);
  in.read(reinterpret_cast<char*>(end.data()), tail);
  if (in.gcount() != tail) return std::nullopt;
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(end.size()) - 14; i >= 0; --i) {
    if (std::memcmp(end.data() + i, "OggS", 4) != 0) continue;
    uint64_t granule = LittleEndian(end.data() + i + 6, 8);
    if (granule == ~uint64_t{0} || granule < skip) return std::nullopt;
    return static_cast<double>(granule - skip) / static_cast<double>(rate);
  }
  return std::nullopt;
}

}  // namespace engine
