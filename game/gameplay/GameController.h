#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/state/GameTypes.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class EmptyPiece;
class FilledPiece;
class CompletedPuzzle;
class GameUIMenu;
class ProblemsInfo;

// Runs one board: sets up problems and pieces, counts placements, shuffles, completes the puzzle.
class GameController : public engine::Component {
  ENGINE_COMPONENT(GameController)
 public:
  static constexpr float minDistanceBetweenTwoPositions = 1.0f;
  static constexpr int startingSortingOrder = 25;
  static constexpr int sortingOrderStep = 10;
  static constexpr float kShuffleBudget = 0.2f;
  // A shuffle attempt costs at least this much of the budget, so a zero-length frame still ends.
  static constexpr float kMinAttemptCost = 1.0f / 60.0f;
  static constexpr int kFallbackPuzzle = 20;
  static inline bool shouldShowShakeDemo = true;

  // Scene data.
  GameUIMenu* gameUIMenu = nullptr;
  std::vector<EmptyPiece*> emptyPieces;
  CompletedPuzzle* completePuzzle = nullptr;
  engine::GameObject* puzzlesPiecesBackgroundTransform = nullptr;
  int emptyPieceLayer = 0;
  int emptyPiecesParentLayer = 0;
  int tutorialPieceLayer = 0;
  engine::Camera* overlayCamera = nullptr;
  int highlightedEmptyPiecesMask = 0;
  int highlightedAnswersPiecesMask = 0;
  int highlightTutorialMask = 0;
  std::vector<std::string> filledPieceTemplates;  // template names, in picture order
  std::vector<engine::GameObject*> randomPositionTransforms;

  // Run-time state.
  int defaultMask = -1;
  std::vector<FilledPiece*> filledPieces;
  engine::GameObject* filledPuzzlePiecesParent = nullptr;
  bool isGameStarted = false;
  bool shouldPlayTapTutorial = false;
  int placedPieces = 0;
  int maxPieces = 0;
  engine::Ref<FilledPiece> tutorialPieceToMove;  // empty once the piece is gone

  void OnPieceTouched();
  void OnPiecePlacedCorrectly(int result);
  void EndGame();
  void HideFrame();
  void Shuffle(bool shouldAnimate);
  void OnShakeDetected();

  // The tutorial's highlights: true lifts the named things above the tutorial veil, false
  // restores them.
  void HighlightEmptyPieces(bool highlight);
  void HighlightAnswerPieces(bool highlight);
  void HighlightRotationTutorial(bool highlight);
  void HighlightMovePieceTutorial(bool highlight);
  void HighlightFixedPieceForTutorial(bool highlight);
  // Picks the piece the tap hint and the tutorial steps use (only when a hint is due).
  void ChooseTapTutorialPiece(bool isForTutorial);

  // Which puzzle the play state asks for, with the no-choice fallback applied to the play state.
  struct PuzzleChoice {
    int number;
    bool isDailyBonus;
  };
  static PuzzleChoice ResolvePuzzle();
  // Sorts piece sprites by the number after "Puzzle-<n>-Piece-", whatever the letter case.
  static void SortPieceSprites(std::vector<engine::SpritePtr>& sprites, int puzzleNumber);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  void SetUp();
  void AfterTutorial();
  void CompletePuzzle();
  void SetOverlayMask(int mask);
  EmptyPiece* SlotForTutorialPiece() const;
};
