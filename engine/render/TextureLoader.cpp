#include "engine/render/TextureLoader.h"

#include <cstdint>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
std::mutex& LoaderMutex() {
  static std::mutex m;
  return m;
}
TextureLoader::Fn& Installed() {
  static TextureLoader::Fn fn;
  return fn;
}
uint32_t ReadBigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

void TextureLoader::Install(Fn loader) {
  std::lock_guard lock(LoaderMutex());
  Installed() = std::move(loader);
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

bool TextureLoader::ReadPngSize(const std::filesystem::path& file, int& width, int& height,
                                std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() < 24 || !std::equal(kSignature, kSignature + 8, head) ||
      std::string_view(reinterpret_cast<char*>(head + 12), 4) != "IHDR") {
    error = file.string() + " is not a PNG";
    return false;
  }
  uint32_t w = ReadBigEndian(head + 16), h = ReadBigEndian(head + 20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    error = file.string() + " has a bad size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace engine
