#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/gameplay/ProblemSet.h"
#include "game/state/GameTypes.h"
#include "game/state/Round.h"

class CompletedPuzzle;
class EmptyPiece;
class ProblemsInfo;

// What a board is dealt from its round: the puzzle it shows, its sums and its art. Chosen once,
// when the board is set up.
class BoardSetUp {
 public:
  static constexpr int kFallbackPuzzle = 20;

  // What a round puts on the board. With nothing chosen that is puzzle 20, addition, hard; the
  // round itself stays as it is, so such a board records puzzle 0 and earns nothing.
  struct PuzzleChoice {
    int number;
    bool isDailyBonus;
    QV::GameMode mode;
    QV::DifficultyLevel difficulty;
  };
  static PuzzleChoice ResolvePuzzle(const QV::Round& round);

  // The sums for this child, one per slot; none without a problem table.
  static std::vector<ProblemSet> Problems(const ProblemsInfo* info, const PuzzleChoice& puzzle);

  // The picture and its pieces, in piece order, with the paths the board lets go of at its end.
  struct Art {
    engine::SpritePtr picture;
    std::vector<engine::SpritePtr> pieces;
    std::string picturePath, pieceSheetPath;
    int bundlePuzzle = 0;  // whose bundle art the board may have used
  };
  // Built in first, the downloaded bundle second. A sheet with fewer than `piecesWanted` pieces
  // (the loader has said why) gives pieces drawn in code, still with a real cut.
  static Art LoadArt(const PuzzleChoice& puzzle, size_t piecesWanted);
  // Every board shows another puzzle: keeping each one's art would grow without end.
  static void ReleaseArt(const std::string& picturePath, const std::string& pieceSheetPath,
                         int bundlePuzzle);
  // The finished picture, or without one the pieces laid out where their slots are.
  static void ShowPicture(CompletedPuzzle& completed, const Art& art,
                          const std::vector<EmptyPiece*>& slots);

  // Sorts piece sprites by the number after "Puzzle-<n>-Piece-", whatever the letter case.
  static void SortPieceSprites(std::vector<engine::SpritePtr>& sprites, int puzzleNumber);
};
