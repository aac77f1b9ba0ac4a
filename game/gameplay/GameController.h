#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/BoardSpace.h"
#include "game/state/GameTypes.h"
#include "game/state/Round.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
class EmptyPiece;
class FilledPiece;
class CompletedPuzzle;
class GameUIMenu;
class ProblemsInfo;
class BoardScreenFit;
class ShakeDemo;
class ShakeDetector;
class TapTutorial;
class TutorialPanel;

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
  // The shake demonstration plays on the first board of a run only.
  static bool& shouldShowShakeDemo() { return engine::World::Current().Get<ThisRun>().shakeDemo; }

  // Scene data.
  GameUIMenu* gameUIMenu = nullptr;
  std::vector<EmptyPiece*> emptyPieces;
  CompletedPuzzle* completePuzzle = nullptr;
  ShakeDetector* shakeDetector = nullptr;
  ShakeDemo* shakeDemo = nullptr;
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
  std::string tapTutorialTemplate;  // empty: no tap hint
  TutorialPanel* tutorialPanel = nullptr;
  // When set, the scatter spots are laid out under it for the screen's shape at set-up.
  engine::GameObject* scatterSpotsParent = nullptr;
  // Interface drawn over the board's world (corner buttons, coin bar): loose pieces keep clear.
  std::vector<engine::RectTransform*> keepClearOf;
  // Fits the view to the window's shape; it says how large loose pieces are drawn.
  BoardScreenFit* screenFit = nullptr;

  // Run-time state.
  int defaultMask = -1;
  std::vector<FilledPiece*> filledPieces;
  engine::GameObject* filledPuzzlePiecesParent = nullptr;
  bool isGameStarted = false;
  bool shouldPlayTapTutorial = false;
  int placedPieces = 0;
  int maxPieces = 0;
  engine::Ref<FilledPiece> tutorialPieceToMove;  // empty once the piece is gone
  engine::Ref<TapTutorial> tapTutorial;
  std::string picturePath, pieceSheetPath;  // this board's puzzle art
  int bundleArtPuzzle = 0;                  // whose bundle art this board may have used

  void OnPieceTouched();
  void OnPiecePlacedCorrectly(int result);
  void EndGame();
  void HideFrame();
  void Shuffle(bool shouldAnimate);
  void OnShakeDetected();
  void OnShakeDemoComplete();
  // Shows the tap hint again if it still exists (after a shuffle has moved its piece).
  void CheckToUpdateTapTutorial();

  // The tutorial's highlights: true lifts the named things above the tutorial veil, false
  // restores them.
  void HighlightEmptyPieces(bool highlight);
  void HighlightAnswerPieces(bool highlight);
  void HighlightRotationTutorial(bool highlight);
  void HighlightMovePieceTutorial(bool highlight);
  void HighlightFixedPieceForTutorial(bool highlight);
  // Picks the piece the tap hint and the tutorial steps use (only when a hint is due).
  void ChooseTapTutorialPiece(bool isForTutorial);

  // What a round puts on the board. With nothing chosen that is puzzle 20, addition, hard; the
  // round itself stays as it is, so such a board records puzzle 0 and earns nothing.
  struct PuzzleChoice {
    int number;
    bool isDailyBonus;
    QV::GameMode mode;
    QV::DifficultyLevel difficulty;
  };
  static PuzzleChoice ResolvePuzzle(const QV::Round& round);
  // The round this board was loaded with, taken at set-up; the only one it reads until the award.
  const QV::Round& round() const { return round_; }
  // Sorts piece sprites by the number after "Puzzle-<n>-Piece-", whatever the letter case.
  static void SortPieceSprites(std::vector<engine::SpritePtr>& sprites, int puzzleNumber);

  // The room beside the board for loose pieces, from the camera and the interface.
  boardspace::Area PlayArea() const;
  // Where a piece dropped at `dropped` comes to rest beside the board (see FilledPiece hooks).
  std::optional<engine::Vector3> RestingSpotFor(FilledPiece* piece, engine::Vector3 dropped) const;
  // Draws the piece above every other loose piece; the others keep their order below it.
  void BringToFront(FilledPiece* piece);
  void LayOutScatterSpots();
  // The window changed shape and the view was fitted again: loose pieces are dealt again to fit.
  void OnScreenRefitted();
  float LoosePieceScale() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Start() override;
  // Called when the board goes: its puzzle art leaves the cache with it.
  void OnDestroy() override;

 private:
  struct ThisRun {
    bool shakeDemo = true;
  };
  float boardStartedAt_ = 0;  // unscaled time the board was set up, for the minutes played
  engine::Routine StartRoutine();
  void SetUp();
  void AfterTutorial();
  void CompletePuzzle();
  void SetOverlayMask(int mask);
  EmptyPiece* SlotForTutorialPiece() const;
  void DestroyTapTutorial();
  engine::Subscription shakeSubscription_;
  engine::Subscription shakeDemoSubscription_;
  QV::Round round_;
};
