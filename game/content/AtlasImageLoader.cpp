/*
 * Reads numbered icon atlases from the resources and finds sprites in them by name. A lookup picks
 * the normal or the daily-bonus set; each set loads on its first use and stays in mutable members,
 * so these const calls do change the object.
 */
#include "game/content/AtlasImageLoader.h"

#include "engine/content/Resources.h"

namespace {

std::vector<std::shared_ptr<const engine::SpriteAtlas>> LoadNumbered(const std::string& base) {
  std::vector<std::shared_ptr<const engine::SpriteAtlas>> out;
  // Probes base + "1", "2" and so on and stops at the first number without a .json, so a gap hides
  // the atlases after it. An atlas that exists but loads as null is skipped.
  for (int i = 1; engine::Resources::Exists(base + std::to_string(i), ".json"); ++i)
    if (auto atlas = engine::SpriteAtlas::Load(base + std::to_string(i))) out.push_back(atlas);
  return out;
}

}  // namespace

engine::SpritePtr AtlasImageLoader::GetSprite(const std::string& spriteName,
                                              bool isDailyBonus) const {
  const std::string name = isDailyBonus ? "Daily Bonus " + spriteName : spriteName;
  for (const auto& atlas : isDailyBonus ? dailyBonusIconsAtlases() : atlases())
    if (auto sprite = atlas->GetSprite(name)) return sprite;
  return nullptr;
}

const AtlasImageLoader::Atlases& AtlasImageLoader::atlases() const {
  if (!loaded_) atlases_ = LoadNumbered("Puzzle Icons/Puzzle Icons ");
  loaded_ = true;
  return atlases_;
}

const AtlasImageLoader::Atlases& AtlasImageLoader::dailyBonusIconsAtlases() const {
  if (!dailyLoaded_) daily_ = LoadNumbered("Daily Bonus Puzzle Icons/Daily Bonus Puzzle Icons ");
  dailyLoaded_ = true;
  return daily_;
}

std::shared_ptr<const AtlasImageLoader> AtlasImageLoader::BuiltIn() {
  return std::make_shared<AtlasImageLoader>();
}
