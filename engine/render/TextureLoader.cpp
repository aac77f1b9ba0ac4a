/*
 * Turns PNG files or in-memory PNG bytes into textures through whichever loader is installed.
 * Without one, it reads only the size from the header and records the file name or the encoded
 * bytes, so that pixels can be decoded later. The installed functions are shared state behind one
 * mutex; failures come back as nullptr with a message in error.
 */
#include "engine/render/TextureLoader.h"

#include <cstdint>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
// Function-local statics are built on first use, so a loader can be installed even during static
// initialisation.
std::mutex& LoaderMutex() {
  static std::mutex m;
  return m;
}
TextureLoader::Fn& Installed() {
  static TextureLoader::Fn fn;
  return fn;
}
TextureLoader::MemoryFn& InstalledMemory() {
  static TextureLoader::MemoryFn fn;
  return fn;
}
uint32_t ReadBigEndian(const unsigned char* p) {
  // Each byte is widened before its shift, so a high top byte cannot overflow a signed int. Bytes
  // 0, 0, 2, 88 give 2 * 256 + 88 = 600.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

void TextureLoader::Install(Fn loader) {
  std::lock_guard lock(LoaderMutex());
  Installed() = std::move(loader);
}

void TextureLoader::InstallMemory(MemoryFn loader) {
  std::lock_guard lock(LoaderMutex());
  InstalledMemory() = std::move(loader);
}

std::shared_ptr<Texture> TextureLoader::LoadFromMemory(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
    std::string& error) {
  if (!png) {
    error = label + ": no data";
    return nullptr;
  }
  MemoryFn fn;
  {
    // The function is copied under the lock and called outside it, so a slow decode does not block
    // other threads and a loader may itself call Install.
    std::lock_guard lock(LoaderMutex());
    fn = InstalledMemory();
  }
  if (fn) return fn(std::move(png), label, error);
  return SizeOnlyFromMemory(std::move(png), label, error);
}

std::shared_ptr<Texture> TextureLoader::SizeOnlyFromMemory(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
    std::string& error) {
  int w = 0, h = 0;
  // Dereferences png unchecked: callers must pass a non-null pointer, as LoadFromMemory does after
  // its own test.
  if (!ReadPngSize(*png, w, h, error)) {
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
  Fn fn;
  {
    std::lock_guard lock(LoaderMutex());
    fn = Installed();
  }
  if (fn) return fn(file, error);
  int w = 0, h = 0;
  if (!ReadPngSize(file, w, h, error)) return nullptr;
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->source = file.string();
  return tex;
}

bool TextureLoader::ReadPngSize(std::span<const unsigned char> head, int& width, int& height,
                                std::string& error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length test guards the reads that follow: 8 signature bytes, 4 of chunk length, 4 of chunk
  // type, then width at 16 and height at 20 end at byte 24.
  if (head.size() < 24 || !std::equal(kSignature, kSignature + 8, head.data()) ||
      std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
    error = "not a PNG";
    return false;
  }
  uint32_t w = ReadBigEndian(head.data() + 16), h = ReadBigEndian(head.data() + 20);
  // Checked while still unsigned, so huge values are refused before the casts to int. Width and
  // height stay untouched on failure.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    error = "bad image size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool TextureLoader::ReadPngSize(const std::filesystem::path& file, int& width, int& height,
                                std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // Passes on only the bytes really read, so a file shorter than 24 bytes fails as not a PNG.
  std::span<const unsigned char> read(head, static_cast<size_t>(in.gcount()));
  if (!ReadPngSize(read, width, height, error)) {
    // Matches the exact message set by the span overload; rewording it there would change which
    // text appears here.
    error = file.string() + (error == "not a PNG" ? " is not a PNG" : " has a bad size");
    return false;
  }
  return true;
}

}  // namespace engine
