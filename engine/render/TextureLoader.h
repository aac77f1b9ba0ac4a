#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Turns image files into textures for the whole process. The active backend installs a decoder;
// without one only the PNG header is read, so sprites still have their right sizes (tests, set-up
// benchmarks) and a renderer created later decodes the file from Texture::source.
class TextureLoader {
 public:
  // Returns null and fills `error` when the file cannot be read.
  using Fn = std::function<std::shared_ptr<Texture>(const std::filesystem::path& file,
                                                    std::string& error)>;
  // An empty function brings back the header reader.
  static void Install(Fn loader);
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
  // Width and height from a PNG's IHDR chunk.
  static bool ReadPngSize(const std::filesystem::path& file, int& width, int& height,
                          std::string& error);
};

}  // namespace engine
