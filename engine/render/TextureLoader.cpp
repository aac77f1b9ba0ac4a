/*
 * Routes image loading to the decoder installed in the current world, for files and memory
 * separately. Where none is installed, it parses just the PNG or WebP header and returns a texture
 * with its size and its source or encoded bytes but no native object. Both fallbacks end in the
 * span version of ReadImageSize, which checks the format and the size limits.
 */
#include "engine/render/TextureLoader.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/core/World.h"

namespace engine {
namespace {
// What the renderer installed in this world.
struct Loaders {
  TextureLoader::Fn file;
  TextureLoader::MemoryFn memory;
};
TextureLoader::Fn& Installed() {
  return World::Current().Get<Loaders>().file;
}
TextureLoader::MemoryFn& InstalledMemory() {
  return World::Current().Get<Loaders>().memory;
}
uint32_t ReadBigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
// Starts from the last byte, so the first ends up lowest: 0x2c 0x01 reads as 0x012c, or 300.
uint32_t ReadLittleEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
// The length is checked first, so a head too short to hold the tag is simply no match.
bool Tagged(std::span<const unsigned char> head, size_t at, std::string_view tag) {
  return head.size() >= at + tag.size() &&
         std::string_view(reinterpret_cast<const char*>(head.data() + at), tag.size()) == tag;
}

// A WebP's size from its first chunk: "VP8 " (lossy key frame), "VP8L" (lossless) or "VP8X"
// (extended: alpha with lossy colour). 0 x 0 when the head is none of these.
void ReadWebpSize(std::span<const unsigned char> h, uint32_t& w, uint32_t& ht) {
  w = ht = 0;
  if (h.size() < 30) return;
  // Skips the 12-byte RIFF header, the chunk's 4-byte tag and its 4-byte length.
  const unsigned char* d = h.data() + 20;
  if (Tagged(h, 12, "VP8 ") && d[3] == 0x9d && d[4] == 0x01 && d[5] == 0x2a) {
    // The low 14 bits hold the size; the top two are a scaling hint and are masked off.
    w = ReadLittleEndian(d + 6, 2) & 0x3fff;
    ht = ReadLittleEndian(d + 8, 2) & 0x3fff;
  } else if (Tagged(h, 12, "VP8L") && d[0] == 0x2f) {
    // Two 14-bit fields, each one less than the size: a 300 x 200 picture stores 299 in the low
    // bits and 199 above them.
    uint32_t bits = ReadLittleEndian(d + 1, 4);
    w = (bits & 0x3fff) + 1;
    ht = ((bits >> 14) & 0x3fff) + 1;
  } else if (Tagged(h, 12, "VP8X")) {
    w = ReadLittleEndian(d + 4, 3) + 1;
    ht = ReadLittleEndian(d + 7, 3) + 1;
  }
}
}  // namespace

void TextureLoader::Install(Fn loader) {
  Installed() = std::move(loader);
}

void TextureLoader::InstallMemory(MemoryFn loader) {
  InstalledMemory() = std::move(loader);
}

std::shared_ptr<Texture> TextureLoader::LoadFromMemory(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
    std::string& error) {
  if (!png) {
    error = label + ": no data";
    return nullptr;
  }
  if (const MemoryFn& fn = InstalledMemory()) return fn(std::move(png), label, error);
  return SizeOnlyFromMemory(std::move(png), label, error);
}

// Reads through png without a null check, so it must not be null; LoadFromMemory tests that before
// coming here.
std::shared_ptr<Texture> TextureLoader::SizeOnlyFromMemory(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
    std::string& error) {
  int w = 0, h = 0;
  if (!ReadImageSize(*png, w, h, error)) {
    error = label + ": " + error;
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->source = label;
  tex->encoded = std::move(png);
  return tex;
}

std::shared_ptr<Texture> TextureLoader::Load(const std::filesystem::path& file,
                                             std::string& error) {
  if (const Fn& fn = Installed()) return fn(file, error);
  int w = 0, h = 0;
  if (!ReadImageSize(file, w, h, error)) return nullptr;
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->source = file.string();
  return tex;
}

bool TextureLoader::ReadImageSize(std::span<const unsigned char> head, int& width, int& height,
                                  std::string& error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  uint32_t w = 0, h = 0;
  // 24 bytes reach just past the height: signature 8, chunk length 4, tag 4, width 4, height 4.
  if (head.size() >= 24 && std::equal(kSignature, kSignature + 8, head.data()) &&
      Tagged(head, 12, "IHDR")) {
    w = ReadBigEndian(head.data() + 16);
    h = ReadBigEndian(head.data() + 20);
  } else if (Tagged(head, 0, "RIFF") && Tagged(head, 8, "WEBP")) {
    ReadWebpSize(head, w, h);
  } else {
    error = "not a PNG";
    return false;
  }
  // Also catches the 0 x 0 left by an unrecognised WebP chunk, and keeps the casts to int in
  // range.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    error = "bad image size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool TextureLoader::ReadImageSize(const std::filesystem::path& file, int& width, int& height,
                                  std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  unsigned char head[kImageHeadBytes] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // Covers only the bytes actually read, so a short file fails the length checks instead of being
  // judged by the zero padding.
  std::span<const unsigned char> read(head, static_cast<size_t>(in.gcount()));
  if (!ReadImageSize(read, width, height, error)) {
    // Tells the two failures apart by their exact text, so this must stay in step with the message
    // set in the span version.
    error = file.string() + (error == "not a PNG" ? " is not a PNG" : " has a bad size");
    return false;
  }
  return true;
}

}  // namespace engine
