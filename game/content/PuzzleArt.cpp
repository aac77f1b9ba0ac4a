/*
 * Finds the picture and piece sprites of a puzzle, preferring built-in resources over the
 * downloaded bundle. The bundle is reached only through the static callbacks, which may be unset,
 * so each use tests them first. The names built by PictureName and PieceName are the shared keys
 * for asking, loading and releasing.
 */
#include "game/content/PuzzleArt.h"

#include "engine/content/Resources.h"

std::string PuzzleArt::PictureName(int puzzleNumber) {
  return "Completed Puzzle " + std::to_string(puzzleNumber);
}

std::string PuzzleArt::PieceName(int puzzleNumber, int piece) {
  return "Puzzle-" + std::to_string(puzzleNumber) + "-Piece-" + std::to_string(piece);
}

bool PuzzleArt::IsBuiltIn(int puzzleNumber) {
  return engine::Resources::Exists("Completed Puzzles/" + PictureName(puzzleNumber));
}

bool PuzzleArt::IsAvailable(int puzzleNumber) {
  if (IsBuiltIn(puzzleNumber)) return true;
  return bundleHasSprite && bundleHasSprite(PictureName(puzzleNumber));
}

engine::SpritePtr PuzzleArt::LoadPicture(int puzzleNumber, bool isDailyBonus) {
  std::string path = (isDailyBonus ? "Daily Bonus Completed Puzzles/" : "Completed Puzzles/") +
                     PictureName(puzzleNumber);
  // For a daily bonus the check covers only its own folder, so the bundle can supply the picture
  // even when the normal folder has one of that number.
  if (!engine::Resources::Exists(path) && bundleSprite)
    if (auto sprite = bundleSprite(PictureName(puzzleNumber))) return sprite;
  // Neither place has it: the loader logs that and hands out its placeholder.
  return engine::Resources::LoadSprite(path);
}

std::vector<engine::SpritePtr> PuzzleArt::LoadPieces(int puzzleNumber, bool isDailyBonus) {
  std::string sheet =
      (isDailyBonus ? "Daily Bonus Puzzle Pieces/PuzzlePieces_" : "Puzzle Pieces/PuzzlePieces_") +
      std::to_string(puzzleNumber);
  if (!engine::Resources::Exists(sheet) && bundleSprite) {
    std::vector<engine::SpritePtr> out;
    // The size test stops the loop at the first missing piece: if piece 3 is absent, out holds 2
    // when k is 4, and 2 + 1 is not 4. The other sprites are then not decoded for nothing.
    for (int k = 1; k <= kPieceCount && out.size() + 1 == static_cast<size_t>(k); ++k)
      if (auto sprite = bundleSprite(PieceName(puzzleNumber, k))) out.push_back(std::move(sprite));
    if (out.size() == kPieceCount) return out;  // never a board with a part of its pieces
  }
  return engine::Resources::LoadAllSprites(sheet);
}

// Releases 17 names, the picture and 16 pieces, whether or not they were loaded from the bundle.
void PuzzleArt::ReleaseBundleArt(int puzzleNumber) {
  if (!bundleRelease) return;
  bundleRelease(PictureName(puzzleNumber));
  for (int k = 1; k <= kPieceCount; ++k) bundleRelease(PieceName(puzzleNumber, k));
}
