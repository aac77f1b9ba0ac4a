#include "game/content/PuzzleArt.h"

#include "engine/content/Resources.h"

std::string PuzzleArt::PictureName(int puzzleNumber) {
  return "Completed Puzzle " + std::to_string(puzzleNumber);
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
  if (engine::Resources::Exists(path)) return engine::Resources::LoadSprite(path);
  return bundleSprite ? bundleSprite(PictureName(puzzleNumber)) : nullptr;
}

std::vector<engine::SpritePtr> PuzzleArt::LoadPieces(int puzzleNumber, bool isDailyBonus) {
  std::string sheet =
      (isDailyBonus ? "Daily Bonus Puzzle Pieces/PuzzlePieces_" : "Puzzle Pieces/PuzzlePieces_") +
      std::to_string(puzzleNumber);
  if (engine::Resources::Exists(sheet)) return engine::Resources::LoadAllSprites(sheet);
  std::vector<engine::SpritePtr> out;
  if (!bundleSprite) return out;
  for (int k = 1; k <= kPieceCount; ++k) {
    auto sprite =
        bundleSprite("Puzzle-" + std::to_string(puzzleNumber) + "-Piece-" + std::to_string(k));
    if (!sprite) return {};  // a board is never set up with a part of its pieces
    out.push_back(std::move(sprite));
  }
  return out;
}
