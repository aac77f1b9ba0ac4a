// The image header reader (PNG and WebP) that sizes every picture before (or without) decoding it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/TextureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("numbloom-fuzz-png-" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  int w = 0, h = 0;
  std::string error;
  if (engine::TextureLoader::ReadImageSize(file, w, h, error) &&
      (w <= 0 || h <= 0 || w > 16384 || h > 16384))
    __builtin_trap();
  return 0;
}
