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
#include "game/gameplay/BoardSetUp.h"
#include "game/gameplay/BoardSpace.h"
#include "game/gameplay/BoardTutorial.h"
#include "game/gameplay/PieceScatter.h"
#include "game/state/GameTypes.h"
#include "game/state/Round.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class EmptyPiece;
class FilledPiece;
class CompletedPuzzle;
class GameUIMenu;
class BoardScreenFit;
class ShakeDemo;
class ShakeDetector;
class TutorialPanel;

// Runs one board: deals it from its round (BoardSetUp), scatters and shuffles the loose pieces
// (PieceScatter), walks the tutorial's steps (BoardTutorial), counts placements and, once the
// picture is whole, completes it and leaves the award (BoardAward).
class GameController : public engine::Component {
  ENGINE_COMPONENT(GameController)
 public:
  static constexpr int startingSortingOrder = 25;
  static constexpr int sortingOrderStep = 10;
  // The shake demonstration plays on the first board of a run only.
  static bool& shouldShowShakeDemo() { return engine::World::Current().Get<ThisRun>().shakeDemo; }

  // Scene data.
  engine::Ref<GameUIMenu> gameUIMenu;
  std::vector<engine::Ref<EmptyPiece>> emptyPieces;
  engine::Ref<CompletedPuzzle> completePuzzle;
  engine::Ref<ShakeDetector> shakeDetector;
  engine::Ref<ShakeDemo> shakeDemo;
  engine::Ref<engine::GameObject> puzzlesPiecesBackgroundTransform;
  int emptyPieceLayer = 0;
  int emptyPiecesParentLayer = 0;
  std::vector<std::string> filledPieceTemplates;  // template names, in picture order
  std::vector<engine::Ref<engine::GameObject>> randomPositionTransforms;
  engine::Ref<TutorialPanel> tutorialPanel;
  // When set, the scatter spots are laid out under it for the screen's shape at set-up.
  engine::Ref<engine::GameObject> scatterSpotsParent;
  // Interface drawn over the board's world (corner buttons, coin bar): loose pieces keep clear.
  std::vector<engine::Ref<engine::RectTransform>> keepClearOf;
  // Fits the view to the window's shape; it says how large loose pieces are drawn.
  engine::Ref<BoardScreenFit> screenFit;
  // The tutorial's steps, its overlay camera, masks and tap hint.
  BoardTutorial tutorial;

  // Run-time state.
  std::vector<engine::Ref<FilledPiece>> filledPieces;
  engine::Ref<engine::GameObject> filledPuzzlePiecesParent;
  bool isGameStarted = false;
  int placedPieces = 0;
  int maxPieces = 0;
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

  // The round this board was loaded with, taken at set-up; the only one it reads until the award.
  const QV::Round& round() const { return round_; }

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
  void DealPieces(const std::vector<ProblemSet>& problems, const BoardSetUp::Art& art,
                  QV::GameMode mode);
  void AfterTutorial();
  void CompletePuzzle();
  std::vector<engine::Vector3> ScatterSpotPositions() const;
  engine::Subscription shakeSubscription_;
  engine::Subscription shakeDemoSubscription_;
  QV::Round round_;
};
