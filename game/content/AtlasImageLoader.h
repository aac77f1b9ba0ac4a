#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SpriteAtlas.h"
#include "engine/render/Sprite.h"

// Finds the gallery's puzzle icons in the built-in icon atlases.
class AtlasImageLoader {
 public:
  using Atlases = std::vector<std::shared_ptr<const engine::SpriteAtlas>>;
  // Each set is decoded when first asked for: the daily-bonus sheets take as much memory as the
  // gallery's own and are not needed while every daily puzzle is still locked.
  const Atlases& atlases() const;
  const Atlases& dailyBonusIconsAtlases() const;
  bool dailyBonusIconsLoaded() const { return dailyLoaded_; }

  // A daily-bonus icon is looked up as "Daily Bonus " + name in the daily-bonus atlases; the
  // atlases are asked in order and the first that has the name wins.
  engine::SpritePtr GetSprite(const std::string& spriteName, bool isDailyBonus) const;

  // The atlases the art generator ships: "Puzzle Icons/Puzzle Icons 1", 2, ... and
  // "Daily Bonus Puzzle Icons/Daily Bonus Puzzle Icons 1", 2, ... Shared by every button.
  static std::shared_ptr<const AtlasImageLoader> BuiltIn();

 private:
  mutable Atlases atlases_, daily_;
  mutable bool loaded_ = false, dailyLoaded_ = false;
};
