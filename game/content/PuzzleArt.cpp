/*
 * Builds the names and resource paths of a puzzle's art and loads it, falling back from the
 * built-in resources to the content bundle. The bundle is reached through callbacks kept in the
 * current world, and each is tested before it is called, so the code also runs while none is set.
 */
#include "game/content/PuzzleArt.h"

#include "engine/content/Resources.h"

std::string PuzzleArt::PictureName(int puzzleNumber) {
  return "Completed Puzzle " + std::to_string(puzzleNumber);
}

std::string PuzzleArt::PieceName(int puzzleNumber, int piece) {
  return "Puzzle-" + std::to_string(puzzleNumber) + "-Piece-" + std::to_string(piece);
}

// Looks at the normal picture's path alone, so the answer says nothing about the piece sheet or
// the daily-bonus art.
bool PuzzleArt::IsBuiltIn(int puzzleNumber) {
  return engine::Resources::Exists(PicturePath(puzzleNumber, false));
}

std::string PuzzleArt::PicturePath(int puzzleNumber, bool isDailyBonus) {
  return (isDailyBonus ? "Daily Bonus Completed Puzzles/" : "Completed Puzzles/") +
         PictureName(puzzleNumber);
}

std::string PuzzleArt::PieceSheetPath(int puzzleNumber, bool isDailyBonus) {
  return (isDailyBonus ? "Daily Bonus Puzzle Pieces/PuzzlePieces_"
                       : "Puzzle Pieces/PuzzlePieces_") +
         std::to_string(puzzleNumber);
}

bool PuzzleArt::IsAvailable(int puzzleNumber) {
  if (IsBuiltIn(puzzleNumber)) return true;
  const auto& has = bundleHasSprite();
  return has && has(PictureName(puzzleNumber));
}

engine::SpritePtr PuzzleArt::LoadPicture(int puzzleNumber, bool isDailyBonus) {
  std::string path = PicturePath(puzzleNumber, isDailyBonus);
  if (const auto& sprite = bundleSprite(); !engine::Resources::Exists(path) && sprite)
    if (auto found = sprite(PictureName(puzzleNumber))) return found;
  // Neither place has it: the loader logs that and hands out its placeholder.
  return engine::Resources::LoadSprite(path);
}

std::vector<engine::SpritePtr> PuzzleArt::LoadPieces(int puzzleNumber, bool isDailyBonus) {
  std::string sheet = PieceSheetPath(puzzleNumber, isDailyBonus);
  if (const auto& bundled = bundleSprite(); !engine::Resources::Exists(sheet) && bundled) {
    std::vector<engine::SpritePtr> out;
    // The size test holds only while each earlier piece was found. If piece 3 is null, the size
    // stays 2, and at k = 4 the test 3 == 4 ends the loop, so pieces 4 to 16 are not asked for.
    for (int k = 1; k <= kPieceCount && out.size() + 1 == static_cast<size_t>(k); ++k)
      if (auto sprite = bundled(PieceName(puzzleNumber, k))) out.push_back(std::move(sprite));
    if (out.size() == kPieceCount) return out;  // never a board with a part of its pieces
  }
  return engine::Resources::LoadAllSprites(sheet);
}

void PuzzleArt::ReleaseBundleArt(int puzzleNumber) {
  const auto& release = bundleRelease();
  if (!release) return;
  // Releases the same names that LoadPicture and LoadPieces ask the bundle for, whether or not
  // they were loaded.
  release(PictureName(puzzleNumber));
  for (int k = 1; k <= kPieceCount; ++k) release(PieceName(puzzleNumber, k));
}
