/*
 * Builds the board scene: two cameras, the 4 x 4 grid of slots, the finished picture with its next
 * arrow, the game controller and the screen fitting, and sets the number ranges for the sums. The
 * slots and the finished picture come first because the controller takes references to them. The
 * UI and the tutorial are then built around the controller, and the fitting comes last because it
 * reads what all of them left behind. Slots, board, pieces and tutorial are told apart by layer,
 * and the controller's masks are made from the same layer constants.
 */
#include "game/scenedata/GamePlayScene.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/BoardCues.h"
#include "game/gameplay/BoardScreenFit.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PiecePicker.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/scenedata/BoardLayout.h"
#include "game/scenedata/GameUIScene.h"
#include "game/scenedata/Layers.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/TutorialScene.h"
#include "game/ui/ScaleableCamera.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

namespace scenedata {

// The minimum of sixteen results matches the sixteen slots. Easy addition is the tightest of the
// sums: two numbers from 1 to 9 give 2 to 18, which is seventeen results.
void SetProblemRanges(ProblemsInfo& p) {
  // Every range gives at least sixteen different results; subtraction never goes below zero.
  p.easyAdditionData = {1, 9};
  p.mediumAdditionData = {2, 15};
  p.hardAdditionData = {5, 30};
  // The top of the first pair equals the bottom of the second (5 and 5, 10 and 10, 25 and 25),
  // which is what keeps the difference at zero or above. Raising the first top or lowering the
  // second bottom alone would break that.
  p.easySubtractionData = {0, 5, 5, 18};
  p.mediumSubtractionData = {1, 10, 10, 30};
  p.hardSubtractionData = {5, 25, 25, 60};
  // Division keeps its divisors small where it is easy: up to 3 on easy (answers 1..16), 5 on
  // medium and 9 on hard. Only easy shows "7 ÷ 1" and "9 ÷ 9"; without them an answer of 1 is
  // gone, so the sixteen different answers above easy are 2..17, as low as they can be.
  p.easyMultiplicationDivisionData = {{1, 2, 3, 4, 5, 10}, 1, 6, 16, false, 3};
  p.mediumMultiplicationDivisionData = {{2, 3, 4, 5, 6}, 1, 10, 17, false, 5, false};
  p.hardMultiplicationDivisionData = {{3, 4, 5, 6, 7, 8, 9}, 2, 12, 17, false, 9, false};
}

namespace {

// An empty path leaves the renderer without a sprite, as the finished picture needs at the start.
// The renderer is returned so that callers can set its size or colour.
SpriteRenderer* AddSprite(GameObject* o, const std::string& path, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  if (!path.empty()) r->sprite = engine::Resources::LoadSprite(path);
  r->sortingOrder = order;
  return r;
}

}  // namespace

void BuildGamePlayScene(engine::Scene& s) {
  GameObject* camObject = s.CreateObject("Main Camera");
  camObject->transform().SetLocalPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->cullingMask = layers::kMainCameraMask;
  cam->backgroundColor = Color::Rgb(120, 200, 255);
  cam->SetAsMain();
  camObject->AddComponent<ScaleableCamera>()->targetCamera = cam;

  GameObject* overlayObject = s.CreateObject("Overlay Camera");
  overlayObject->transform().SetLocalPosition({0, 0, -10});
  auto* overlay = overlayObject->AddComponent<engine::Camera>();
  overlay->depth = 1;
  // A mask of 0 selects no layer, so this camera draws nothing until the mask is changed. The
  // tutorial settings below receive the camera together with the masks for it.
  overlay->cullingMask = 0;
  // It draws after the main camera, and clearing would wipe out that camera's picture.
  overlay->clearColor = false;
  overlayObject->AddComponent<ScaleableCamera>()->targetCamera = overlay;

  GameObject* background = s.CreateObject("Background");
  auto* backgroundRenderer = AddSprite(background, "UI/Board Background", -100);
  // Slightly larger than the 16 x 9 view, with 0.1 to spare on each side.
  backgroundRenderer->drawSize = {16.2f, 9.2f};

  GameObject* frame = s.CreateObject("Board");
  frame->transform().SetLocalPosition(board::kCenter);
  AddSprite(frame, "UI/Board Frame", 2);
  GameObject* area = frame->CreateChild("PuzzlePiecesBackground");
  area->SetLayer(layers::kBoard);
  AddSprite(area, "UI/Board Fill", 0);
  area->AddComponent<engine::BoxCollider2D>()->size = {board::kPictureSize, board::kPictureSize};

  std::vector<EmptyPiece*> slots;
  for (int k = 0; k < board::kGrid * board::kGrid; ++k) {
    GameObject* slotObject = area->CreateChild("Slot " + std::to_string(k + 1));
    slotObject->SetLayer(layers::kSlots);
    // Relative to the board's centre, where the parent stands. Slot 0 is at (-2.625, 2.625) and
    // slot 5, in row 1 and column 1, at (-0.875, 0.875).
    slotObject->transform().SetLocalPosition(board::SlotOffset(k));
    // A cool tint deepens the dashed outline to 3 : 1 against the board's cream and leaves the
    // slot light enough for its dark sum.
    AddSprite(slotObject, "UI/Slot", EmptyPiece::kNormalSortingOrder)->color = {0.82f, 0.83f, 0.9f,
                                                                                1};
    // Sixteen colliders of 1.75 tile the 7 x 7 board collider exactly; the separate layers let a
    // query hit one kind without the other.
    slotObject->AddComponent<engine::BoxCollider2D>()->size = {board::kCellSize, board::kCellSize};
    GameObject* textObject = slotObject->CreateChild("Text");
    textObject->SetLayer(layers::kSlots);
    textObject->transform().SetLocalPosition({0, 0, -1});
    auto* text = textObject->AddComponent<engine::TextMesh>();
    text->fontSize = 5.0f;
    text->bold = true;
    text->color = Color::Rgb(50, 40, 110);
    text->outlineColor = Color::Rgb(255, 255, 255, 200);
    text->sortingOrder = EmptyPiece::kTextOrder;
    GameObject* glowObject = slotObject->CreateChild("Glow");
    glowObject->SetLayer(layers::kSlots);
    auto* glow = AddSprite(glowObject, "UI/Slot Glow", EmptyPiece::kGlowOrder);
    // At 2.1 wide the glow reaches 0.175 past the slot on every side.
    glow->drawSize = {board::kCellSize * 1.2f, board::kCellSize * 1.2f};
    glow->SetEnabled(false);
    auto* slot = slotObject->AddComponent<EmptyPiece>();
    slot->textMesh = text;
    slot->glow = glow;
    // A world position, unlike the slot's own local one, so the centre is added: slot 0 gives
    // (-2.625, 2.275).
    slot->filledPiecePos = board::kCenter + board::SlotOffset(k);
    slots.push_back(slot);
  }

  GameObject* completed = s.CreateObject("CompletedPuzzle");
  completed->transform().SetLocalPosition(board::kCenter);
  AddSprite(completed, "", 300);
  auto* completedPuzzle = completed->AddComponent<CompletedPuzzle>();
  completedPuzzle->targetScale = 1.18f;
  completedPuzzle->targetYPos = -0.2f;
  completedPuzzle->starSprite = engine::Resources::LoadSprite("UI/Confetti");
  completedPuzzle->confettiSprite = engine::Resources::LoadSprite("UI/White");
  // Beside the grown picture, low on the right where a thumb rests.
  GameObject* next = s.CreateObject("NextArrow");
  // With a width of 2.2 the arrow spans x from 5.1 to 7.3. A 7-unit picture grown by 1.18 ends at
  // 4.13, and the view ends at 8.
  next->transform().SetLocalPosition({6.2f, -2.6f, 0});
  AddSprite(next, "UI/Next Arrow", CompletedPuzzle::kCelebrationOrder + 1)->drawSize = {2.2f, 2.2f};
  next->AddComponent<PulseCue>();
  next->SetActive(false);
  completedPuzzle->nextArrow = next;

  // The scatter spots are laid out for the screen's shape when the board is set up.
  GameObject* spots = s.CreateObject("RandomPositions");

  GameObject* controllerObject = s.CreateObject("GameController");
  // Added before the controller, so the ranges are already set on the object when GameController
  // arrives.
  SetProblemRanges(*controllerObject->AddComponent<ProblemsInfo>());
  auto* gc = controllerObject->AddComponent<GameController>();
  // Keeps the row-by-row order of the loop, so index k here is the slot at SlotOffset(k).
  gc->emptyPieces.assign(slots.begin(), slots.end());
  gc->completePuzzle = completedPuzzle;
  gc->puzzlesPiecesBackgroundTransform = area;
  gc->emptyPieceLayer = engine::LayerMaskOf(layers::kSlots);
  gc->emptyPiecesParentLayer = engine::LayerMaskOf(layers::kBoard);
  gc->tutorial.tutorialPieceLayer = engine::LayerMaskOf(layers::kTutorial);
  gc->tutorial.overlayCamera = overlay;
  gc->tutorial.highlightedEmptyPiecesMask = engine::LayerMaskOf(layers::kSlots);
  gc->tutorial.highlightedAnswersPiecesMask = engine::LayerMaskOf(layers::kPieces);
  gc->tutorial.highlightTutorialMask = engine::LayerMaskOf(layers::kTutorial);
  // One entry for each slot, all naming the same template.
  gc->filledPieceTemplates.assign(board::kGrid * board::kGrid, kFilledPieceTemplate);
  gc->scatterSpotsParent = spots;
  controllerObject->AddComponent<PiecePicker>();

  BuildGameUI(s, *gc, *completedPuzzle, backgroundRenderer);
  // Must come before the fitting, which reads gc->tutorialPanel.
  BuildTutorial(s, *gc);

  // Last, when everything it fits exists: it fits at once, before the board is dealt.
  GameObject* fitObject = s.CreateObject("ScreenFit");
  auto* fit = fitObject->AddComponent<BoardScreenFit>();
  // Lower left corner and size: (-3.5, -3.85) and 7 x 7.
  fit->boardPicture = {board::kCenter.x - board::kPictureSize / 2,
                       board::kCenter.y - board::kPictureSize / 2, board::kPictureSize,
                       board::kPictureSize};
  // Taken before Apply runs, so it records the position laid out above and not a fitted one.
  fit->wideNextArrowPosition = next->transform().localPosition();
  fit->mainCamera = cam;
  fit->overlayCamera = overlay;
  fit->background = backgroundRenderer;
  if (gc->tutorialPanel && gc->tutorialPanel->veil)
    fit->veil = gc->tutorialPanel->veil->GetComponent<SpriteRenderer>();
  fit->nextArrow = next;
  if (TutorialPanel* panel = gc->tutorialPanel.Get()) {
    GameObject* p = panel->gameObject();
    // Gives null when a child is not found, so SetTutorialRow may be passed null rectangles.
    auto rect = [p](const char* path) {
      GameObject* o = p->Find(path);
      return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    };
    fit->SetTutorialRow(p, rect("Character"), rect("SpeechBubble"),
                        rect("SpeechBubble/TutorialText"), rect("NextButton"));
  }
  fit->onRefitted = [controller = engine::Ref<GameController>(gc)] {
    if (controller) controller->OnScreenRefitted();
  };
  // Comes after all the inputs and the callback are set, since it works with them at once.
  fit->Apply();
  // Assigned after the first fit, so a callback during that fit cannot count on screenFit being
  // set.
  gc->screenFit = fit;
}

}  // namespace scenedata
