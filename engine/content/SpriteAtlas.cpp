/*
 * Hands out one shared atlas per sheet path within a world, remembered through weak references:
 * the atlas dies with its last holder, and a later Load builds it again.
 */
#include "engine/content/SpriteAtlas.h"

#include <map>

#include "engine/content/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The atlases this world has handed out, while somebody still holds them.
struct Loaded {
  std::map<std::string, std::weak_ptr<const SpriteAtlas>> atlases;
};
}  // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& sheetPath) {
  auto& loaded = World::Current().Get<Loaded>().atlases;
  if (auto it = loaded.find(sheetPath); it != loaded.end())
    if (auto atlas = it->second.lock()) return atlas;
  auto sprites = Resources::LoadAllSprites(sheetPath);  // logs when missing
  if (sprites.empty()) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->path_ = sheetPath;
  // emplace keeps the first of two sprites sharing a name and ignores the later one.
  for (auto& s : sprites) atlas->sprites_.emplace(s->name, s);
  loaded[sheetPath] = atlas;
  return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
