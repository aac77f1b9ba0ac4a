#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Turns image files into textures for the whole process. The active backend installs a decoder;
// without one only the image header is read, so sprites still have their right sizes (tests, set-up
// benchmarks) and a renderer created later decodes the file from Texture::source. Main thread only.
class TextureLoader {
 public:
  // Returns null and fills `error` when the file cannot be read.
  using Fn = std::function<std::shared_ptr<Texture>(const std::filesystem::path& file,
                                                    std::string& error)>;
  // Decodes an encoded image (PNG or WebP) held in memory; `label` names it in errors and in
  // Texture::source.
  using MemoryFn =
      std::function<std::shared_ptr<Texture>(std::shared_ptr<const std::vector<unsigned char>> png,
                                             const std::string& label, std::string& error)>;
  // An empty function brings back the header reader.
  static void Install(Fn loader);
  static void InstallMemory(MemoryFn loader);
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
  // A texture that knows only its size and its encoded image, decoded later by a renderer.
  static std::shared_ptr<Texture> SizeOnlyFromMemory(
      std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
      std::string& error);
  static std::shared_ptr<Texture> LoadFromMemory(
      std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
      std::string& error);
  // How many leading bytes ReadImageSize needs at most.
  static constexpr size_t kImageHeadBytes = 30;
  // Width and height from the head of a PNG (signature and IHDR chunk) or a WebP (its first
  // chunk: lossy, lossless or extended).
  static bool ReadImageSize(std::span<const unsigned char> head, int& width, int& height,
                            std::string& error);
  static bool ReadImageSize(const std::filesystem::path& file, int& width, int& height,
                            std::string& error);
};

}  // namespace engine
