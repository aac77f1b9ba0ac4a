#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct zip;

namespace engine {

// A content bundle: a zip holding "manifest.json" (sprite name -> image entry, rectangle, pivot,
// pixels per unit) and the PNG images it names. Opened once from memory or from a file and kept
// open; a sprite's image is read and decoded on first use and cached. Entries are only ever looked
// up by name, never extracted to the file system. Anything outside the limits is a bad bundle.
class ContentBundle {
 public:
  static constexpr uint64_t kMaxBytes = 256ull * 1024 * 1024;
  static constexpr int64_t kMaxEntries = 10000;
  static constexpr int kMaxImageSide = 4096;
  static constexpr const char* kManifestName = "manifest.json";

  // Null (and `error` says why) for data that is not a valid bundle.
  static std::unique_ptr<ContentBundle> OpenFromMemory(
      std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error);
  static std::unique_ptr<ContentBundle> OpenFile(const std::filesystem::path& file,
                                                 std::string& error);
  ~ContentBundle();
  ContentBundle(const ContentBundle&) = delete;
  ContentBundle& operator=(const ContentBundle&) = delete;

  bool HasSprite(const std::string& name) const { return entries_.count(name) != 0; }
  // Null for an unknown name or an image that does not decode (one log line).
  SpritePtr LoadSprite(const std::string& name);
  size_t SpriteCount() const { return entries_.size(); }
  // Frees every decoded sprite and image.
  void UnloadAll();
  // Forgets one sprite's decoded copy (and its image once no other cached sprite uses it); the
  // next lookup decodes it again.
  void Release(const std::string& name);

  // Whether an entry name stays inside the bundle's folder: relative, no "..", no empty parts.
  static bool IsSafeEntryName(const std::string& name);

 private:
  struct Entry {
    std::string image;
    float x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 80;
  };
  ContentBundle() = default;
  static std::unique_ptr<ContentBundle> Open(zip* archive, std::string& error);
  bool ReadEntry(const std::string& name, std::vector<uint8_t>& out, uint64_t limit,
                 std::string& error) const;

  zip* archive_ = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> bytes_;  // the memory the archive reads from
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> images_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine
