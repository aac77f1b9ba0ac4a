#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class EmptyPiece;
class FilledPiece;
class TapTutorial;

// The tutorial's steps on one board: each lifts the slots, the answers or one piece above the
// tutorial veil (through the overlay camera's mask and the piece's layer), and the tap hint shows
// a child which piece to turn.
class BoardTutorial {
 public:
  using Slots = std::vector<engine::Ref<EmptyPiece>>;
  using Pieces = std::vector<engine::Ref<FilledPiece>>;

  // Scene data.
  engine::Ref<engine::Camera> overlayCamera;
  int tutorialPieceLayer = 0;
  int highlightedEmptyPiecesMask = 0;
  int highlightedAnswersPiecesMask = 0;
  int highlightTutorialMask = 0;
  std::string tapTutorialTemplate;  // empty: no tap hint

  // Run-time state.
  int defaultMask = -1;  // the overlay's own mask, put back after each step
  bool shouldPlayTapTutorial = false;
  engine::Ref<FilledPiece> tutorialPieceToMove;  // empty once the piece is gone
  engine::Ref<TapTutorial> tapTutorial;

  // Called as the board starts: remembers the overlay's own mask.
  void Begin();

  // True lifts the named things above the veil, false restores them.
  void HighlightEmptyPieces(bool highlight, const Slots& slots);
  void HighlightAnswerPieces(bool highlight, const Pieces& pieces);
  void HighlightRotationTutorial(bool highlight, const Pieces& pieces,
                                 engine::GameObject* hintParent);
  void HighlightMovePieceTutorial(bool highlight, const Slots& slots);
  void HighlightFixedPieceForTutorial(bool highlight, const Slots& slots);

  // Picks the piece the tap hint and the tutorial steps use (only when a hint is due): for the
  // tutorial one low on the screen, near the child's hands, otherwise the topmost.
  void ChooseTapTutorialPiece(bool isForTutorial, const Pieces& pieces,
                              engine::GameObject* hintParent);
  // Shows the tap hint again if it still exists (after a shuffle has moved its piece).
  void ShowHint();
  void HideHint();
  void DestroyTapTutorial();

 private:
  void SetOverlayMask(int mask);
  EmptyPiece* SlotForTutorialPiece(const Slots& slots) const;
};
