#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"

// Where the finished picture of a normal puzzle can come from: the built-in resources first, then
// the downloaded content bundle.
struct PuzzleArt {
  static constexpr int kPieceCount = 16;
  // "Completed Puzzle 7"
  static std::string PictureName(int puzzleNumber);
  // "Puzzle-7-Piece-3"
  static std::string PieceName(int puzzleNumber, int piece);
  // Where the built-in picture and piece sheet of a puzzle lie among the resources.
  static std::string PicturePath(int puzzleNumber, bool isDailyBonus);
  static std::string PieceSheetPath(int puzzleNumber, bool isDailyBonus);
  static bool IsBuiltIn(int puzzleNumber);
  // Whether the loaded content bundle holds a sprite of that name. Set by the bundle's owner;
  // unset while no bundle exists, which answers no.
  static std::function<bool(const std::string& spriteName)>& bundleHasSprite() {
    return bundle().hasSprite;
  }
  // The bundle's sprite of that name, decoded on first use; set and unset with bundleHasSprite.
  static std::function<engine::SpritePtr(const std::string& spriteName)>& bundleSprite() {
    return bundle().sprite;
  }
  static bool IsAvailable(int puzzleNumber);

  // The board's art, built in first, bundle second. Daily-bonus art has its own built-in folders
  // but shares the bundle's names with the normal puzzles. Missing in both: the built-in loader's
  // placeholder, logged once.
  static engine::SpritePtr LoadPicture(int puzzleNumber, bool isDailyBonus);
  // The sixteen piece sprites ("Puzzle-7-Piece-1" ...). When neither place has them, what the
  // built-in loader gives for a missing sheet (logged; the board cuts placeholders then).
  static std::vector<engine::SpritePtr> LoadPieces(int puzzleNumber, bool isDailyBonus);
  // Lets the bundle forget the decoded art of a puzzle (a board is done with it).
  static void ReleaseBundleArt(int puzzleNumber);
  // Set with bundleSprite: drops that sprite's decoded copy from the bundle's cache.
  static std::function<void(const std::string& spriteName)>& bundleRelease() {
    return bundle().release;
  }

 private:
  // What the world's bundle answers, while it has one.
  struct Bundle {
    std::function<bool(const std::string&)> hasSprite;
    std::function<engine::SpritePtr(const std::string&)> sprite;
    std::function<void(const std::string&)> release;
  };
  static Bundle& bundle() { return engine::World::Current().Get<Bundle>(); }
};
