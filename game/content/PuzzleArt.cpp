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
