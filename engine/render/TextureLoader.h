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
// without one only the PNG header is read, so sprites still have their right sizes (tests, set-up
// benchmarks) and a renderer created later decodes the file from Texture::source.
class TextureLoader {
 public:
  // Returns null and fills `error` when the file cannot be read.
  using Fn = std::function<std::shared_ptr<Texture>(const std::filesystem::path& file,
                                                    std::string& error)>;
  // Decodes an encoded PNG held in memory; `label` names it in errors and in Texture::source.
  using MemoryFn =
      std::function<std::shared_ptr<Texture>(std::shared_ptr<const std::vector<unsigned char>> png,
                                             const std::string& label, std::string& error)>;
  // An empty function brings back the header reader.
  static void Install(Fn loader);
  static void InstallMemory(MemoryFn loader);
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
  // A texture that knows only its size and its PNG, decoded later by a renderer.
  static std::shared_ptr<Texture> SizeOnlyFromMemory(
      std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
      std::string& error);
  static std::shared_ptr<Texture> LoadFromMemory(
      std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
      std::string& error);
  // Width and height from the first 24 bytes of a PNG (signature and IHDR chunk).
  static bool ReadPngSize(std::span<const unsigned char> head, int& width, int& height,
                          std::string& error);
  // Width and height from a PNG's IHDR chunk.
  static bool ReadPngSize(const std::filesystem::path& file, int& width, int& height,
                          std::string& error);
};

}  // namespace engine
