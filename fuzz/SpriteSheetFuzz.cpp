// A sprite sheet's description (named rectangles over one picture) and a picture's sidecar
// (pivot, pixels per unit, border): the same text is tried as both.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// A valid 64 x 32 PNG header is all the loader reads without a renderer.
void WriteTinyPng(const fs::path& file) {
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    engine::SetLogToStderr(false);
    fs::path dir =
        fs::temp_directory_path() / ("numbloom-fuzz-sheet-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteTinyPng(dir / "Sheet.png");
    WriteTinyPng(dir / "Picture.png");
    engine::Resources::SetAssetRoot(dir);
    return dir;
  }();
  for (const char* name : {"Sheet.json", "Picture.json"})
    std::ofstream(root / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Resources::ClearCache();
  for (const auto& sprite : engine::Resources::LoadAllSprites("Sheet")) {
    const auto& r = sprite->rect;
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > 64 || r.y + r.h > 32 ||
        !(sprite->pixelsPerUnit > 0))
      __builtin_trap();
    (void)sprite->WorldSize();
  }
  if (auto picture = engine::Resources::LoadSprite("Picture"); !(picture->pixelsPerUnit > 0))
    __builtin_trap();
  engine::TakeLogLines();
  return 0;
}
