#pragma once
#include <functional>
#include <string>

// Where the finished picture of a normal puzzle can come from: the built-in resources first, then
// the downloaded content bundle.
struct PuzzleArt {
  // "Completed Puzzle 7"
  static std::string PictureName(int puzzleNumber);
  static bool IsBuiltIn(int puzzleNumber);
  // Whether the loaded content bundle holds a sprite of that name. Set by the bundle's owner;
  // unset while no bundle exists, which answers no.
  static inline std::function<bool(const std::string& spriteName)> bundleHasSprite;
  static bool IsAvailable(int puzzleNumber);
};
