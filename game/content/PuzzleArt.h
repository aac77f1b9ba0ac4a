#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// Where the finished picture of a normal puzzle can come from: the built-in resources first, then
// the downloaded content bundle.
struct PuzzleArt {
  static constexpr int kPieceCount = 16;
  // "Completed Puzzle 7"
  static std::string PictureName(int puzzleNumber);
  static bool IsBuiltIn(int puzzleNumber);
  // Whether the loaded content bundle holds a sprite of that name. Set by the bundle's owner;
  // unset while no bundle exists, which answers no.
  static inline std::function<bool(const std::string& spriteName)> bundleHasSprite;
  // The bundle's sprite of that name, decoded on first use; set and unset with bundleHasSprite.
  static inline std::function<engine::SpritePtr(const std::string& spriteName)> bundleSprite;
  static bool IsAvailable(int puzzleNumber);

  // The board's art, built in first, bundle second. Daily-bonus art has its own built-in folders
  // but shares the bundle's names with the normal puzzles.
  static engine::SpritePtr LoadPicture(int puzzleNumber, bool isDailyBonus);
  // The sixteen piece sprites ("Puzzle-7-Piece-1" ...); empty when neither place has them.
  static std::vector<engine::SpritePtr> LoadPieces(int puzzleNumber, bool isDailyBonus);
};
