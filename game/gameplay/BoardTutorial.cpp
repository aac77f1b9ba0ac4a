/*
 * Runs a board's tutorial steps by swapping the overlay camera's culling mask and telling slots
 * and pieces to highlight themselves. Begin has to come first, since each step ends by putting
 * back the mask it saved. The steps share tutorialPieceToMove: the rotation step picks it along
 * with the tap hint, the move step sends it to its slot, and the fixed-piece step lets go of it.
 * The slot is looked up from that piece by equal Result, so without a chosen piece the last two
 * steps change little beyond the mask.
 */
#include "game/gameplay/BoardTutorial.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTweens.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/TapTutorial.h"

void BoardTutorial::Begin() {
  if (auto* cam = overlayCamera.Get()) defaultMask = cam->cullingMask;
}

void BoardTutorial::SetOverlayMask(int mask) {
  if (auto* cam = overlayCamera.Get()) cam->cullingMask = mask;
}

EmptyPiece* BoardTutorial::SlotForTutorialPiece(const Slots& slots) const {
  FilledPiece* piece = tutorialPieceToMove.Get();
  if (!piece) return nullptr;
  for (EmptyPiece* slot : engine::Alive(slots))
    if (slot->Result == piece->Result) return slot;
  return nullptr;
}

void BoardTutorial::ShowHint() {
  if (auto* hint = tapTutorial.Get()) hint->Show();
}

void BoardTutorial::HideHint() {
  if (auto* hint = tapTutorial.Get()) hint->Hide();
}

void BoardTutorial::DestroyTapTutorial() {
  if (auto* hint = tapTutorial.Get()) {
    hint->Hide();
    engine::Destroy(hint->gameObject());
  }
  tapTutorial = nullptr;
}

void BoardTutorial::ChooseTapTutorialPiece(bool isForTutorial, const Pieces& pieces,
                                           engine::GameObject* hintParent) {
  std::vector<FilledPiece*> live = engine::Alive(pieces);
  // The flag is a one-shot request. It is cleared only once a live piece exists, so a call on an
  // empty board leaves it pending.
  if (!shouldPlayTapTutorial || live.empty()) return;
  shouldPlayTapTutorial = false;
  // Stays the choice when no piece lies low enough or there is no main camera to measure with.
  FilledPiece* chosen = live.front();
  engine::Camera* cam = engine::Camera::main();
  for (FilledPiece* piece : live) {
    // Viewport height counts up from the bottom, and the first match wins rather than the lowest:
    // heights 0.5, 0.25 and 0.1 in list order give the piece at 0.25.
    if (isForTutorial) {
      // The lowest 30 % of the screen.
      if (cam && cam->WorldToViewportPoint(piece->transform().position()).y < 0.3f) {
        chosen = piece;
        break;
      }
    } else if (piece->SortingOrder() > chosen->SortingOrder()) {
      chosen = piece;  // nothing covers the hint
    }
  }
  tutorialPieceToMove = chosen;
  // The choice above stands even without a hint, because the highlight steps need the piece.
  if (tapTutorialTemplate.empty()) return;
  DestroyTapTutorial();
  engine::GameObject* object = engine::Resources::Instantiate(tapTutorialTemplate, hintParent);
  if (auto* hint = object ? object->GetComponent<TapTutorial>() : nullptr) {
    tapTutorial = hint;
    hint->Init(chosen);
  }
}

void BoardTutorial::HighlightEmptyPieces(bool highlight, const Slots& slots) {
  for (EmptyPiece* slot : engine::Alive(slots)) slot->Highlight(highlight);
  SetOverlayMask(highlight ? highlightedEmptyPiecesMask : defaultMask);
}

void BoardTutorial::HighlightAnswerPieces(bool highlight, const Pieces& pieces) {
  for (FilledPiece* piece : engine::Alive(pieces))
    piece->Highlight(highlight, -1);  // all layers: stays put
  SetOverlayMask(highlight ? highlightedAnswersPiecesMask : defaultMask);
}

void BoardTutorial::HighlightRotationTutorial(bool highlight, const Pieces& pieces,
                                              engine::GameObject* hintParent) {
  if (highlight) {
    // Renews the request, so a piece is picked even if an earlier hint has used it up.
    shouldPlayTapTutorial = true;
    ChooseTapTutorialPiece(true, pieces, hintParent);
    ShowHint();
    if (auto* piece = tutorialPieceToMove.Get()) piece->Highlight(true, tutorialPieceLayer);
    SetOverlayMask(highlightTutorialMask);
  } else {
    if (auto* piece = tutorialPieceToMove.Get()) piece->Highlight(false, tutorialPieceLayer);
    SetOverlayMask(defaultMask);
  }
}

void BoardTutorial::HighlightMovePieceTutorial(bool highlight, const Slots& slots) {
  EmptyPiece* slot = SlotForTutorialPiece(slots);
  FilledPiece* piece = tutorialPieceToMove.Get();
  if (highlight) {
    if (slot) slot->Highlight(true, tutorialPieceLayer);
    if (auto* hint = tapTutorial.Get(); hint && slot)
      hint->MoveToTarget(slot->transform().position(), 1.0f);
    if (piece && slot) {
      // Placed for real: it counts like the child's own, coin included.
      piece->MoveForTutorial(slot->transform().position(), 1.0f, tutorialPieceLayer);
      piece->Highlight(true, tutorialPieceLayer);
    }
    SetOverlayMask(highlightTutorialMask);
  } else {
    if (slot) slot->Highlight(false, tutorialPieceLayer);
    if (piece) {
      // Next pressed before the piece arrived: it lands now, or a shuffle could carry it off
      // half-placed and it could never be dropped again.
      if (!piece->isPlacedCorrectly) engine::DOKill(piece->gameObject(), true);
      piece->Highlight(false, tutorialPieceLayer);
    }
    // Dropping the hint also asks for a new one, so the next ChooseTapTutorialPiece call picks
    // again. tutorialPieceToMove stays set, as HighlightFixedPieceForTutorial still works on it.
    if (tapTutorial) {
      DestroyTapTutorial();
      shouldPlayTapTutorial = true;
    }
    SetOverlayMask(defaultMask);
  }
}

void BoardTutorial::HighlightFixedPieceForTutorial(bool highlight, const Slots& slots) {
  if (EmptyPiece* slot = SlotForTutorialPiece(slots))
    slot->Highlight(highlight, tutorialPieceLayer);
  if (auto* piece = tutorialPieceToMove.Get()) piece->Highlight(highlight, tutorialPieceLayer);
  // Has to follow the slot lookup, which finds the slot through this piece.
  if (!highlight) tutorialPieceToMove = nullptr;
  SetOverlayMask(highlight ? highlightTutorialMask : defaultMask);
}
