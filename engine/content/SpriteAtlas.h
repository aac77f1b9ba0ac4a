#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

// A sprite sheet with its sprites indexed by name: many small pictures in one texture, so a screen
// full of icons decodes and holds one image instead of one per icon.
class SpriteAtlas {
 public:
  // The sheet at a resource path ("<path>.png" + "<path>.json"); nullptr (one log line) when it
  // cannot be read. Shared: loading the same path twice gives the same atlas. Main thread only.
  static std::shared_ptr<const SpriteAtlas> Load(const std::string& sheetPath);

  const std::string& path() const { return path_; }
  // nullptr when the atlas has no sprite of that name.
  SpritePtr GetSprite(std::string_view name) const;
  size_t spriteCount() const { return sprites_.size(); }

 private:
  std::string path_;
  std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace engine
