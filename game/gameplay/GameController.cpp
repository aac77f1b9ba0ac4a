/*
 * Carries a board from scene start to completion. Start defers to a coroutine that runs SetUp,
 * which takes the round, gives the slots their sums, then deals and scatters the pieces; the
 * tutorial panel then leads on to AfterTutorial, where shaking is switched on. From there
 * callbacks drive the board: pieces report touches, drops and placements, and the detector reports
 * shakes. Comparing placedPieces with maxPieces decides completion, and OnDestroy closes the
 * learning record and releases the art.
 */
#include "game/gameplay/GameController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/BoardAward.h"
#include "game/gameplay/BoardScreenFit.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/gameplay/ShakeDemo.h"
#include "game/gameplay/ShakeDetector.h"
#include "game/gameplay/TapTutorial.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/learning/Learning.h"

using engine::Vector3;

void GameController::Start() {
  engine::Input::multiTouchEnabled() = false;
  if (auto* completed = completePuzzle.Get()) completed->gameObject()->SetActive(false);
  tutorial.Begin();
  StartCoroutine(StartRoutine());
  SoundManager::PlayGameBackgroundMusic();
}

engine::Routine GameController::StartRoutine() {
  co_await engine::EndOfFrame{};
  // A second run of the routine stops here, so the board is dealt once. OnDestroy reads the same
  // flag to tell whether there is a learning record to close.
  if (isGameStarted) co_return;
  isGameStarted = true;
  SetUp();
  // The panel may call back much later, so the callback holds a Ref and does nothing if the
  // controller has gone by then.
  engine::Ref<GameController> self(this);
  // The panel calls back at once when the tutorial was completed earlier in this run.
  if (auto* panel = tutorialPanel.Get())
    panel->Show([self] {
      if (self) self->AfterTutorial();
    });
  else
    AfterTutorial();
}

// Subscribes to the detector before initialising it, because Init can report a shake straight away
// and that report would be missed the other way round.
void GameController::AfterTutorial() {
  engine::Ref<GameController> self(this);
  ShakeDetector* detector = shakeDetector.Get();
  if (detector)
    shakeSubscription_ = detector->OnShakeDetected.Subscribe([self] {
      if (self) self->OnShakeDetected();
    });
  // The flag belongs to the run, not to this controller, so clearing it here also keeps the
  // demonstration off later boards. A board without a ShakeDemo leaves it set.
  if (ShakeDemo* demo = shakeDemo.Get(); shouldShowShakeDemo() && demo) {
    demo->Shake();
    shakeDemoSubscription_ = demo->OnShakeComplete.Subscribe([self] {
      if (self) self->OnShakeDemoComplete();
    });
    shouldShowShakeDemo() = false;
    tutorial.shouldPlayTapTutorial = true;
  }
  // Without an accelerometer this reports one shake at once: the board shuffles once.
  if (detector) detector->Init();
}

// The order matters: the round comes first because the puzzle is resolved from it, slots and
// pieces share one problem list so that their answers match, and the spots are laid out before
// Shuffle reads their positions.
void GameController::SetUp() {
  round_ = QV::RoundOf(gameObject()->scene());
  BoardSetUp::PuzzleChoice puzzle = BoardSetUp::ResolvePuzzle(round_);

  QV::Learning::BoardStarted();
  boardStartedAt_ = engine::Time::unscaledTime();
  std::vector<ProblemSet> problems =
      BoardSetUp::Problems(gameObject()->GetComponent<ProblemsInfo>(), puzzle);
  std::vector<EmptyPiece*> slots = engine::Alive(emptyPieces);
  // Stops at the shorter list: with 16 slots and 12 problems, the last four slots are not
  // initialised.
  for (size_t i = 0; i < slots.size() && i < problems.size(); ++i)
    slots[i]->Init(problems[i].Element1, problems[i].Element2, problems[i].Result, puzzle.mode);
  EmptyPiece::FitCommonFontSize(slots);

  BoardSetUp::Art art = BoardSetUp::LoadArt(puzzle, filledPieceTemplates.size());
  picturePath = art.picturePath;
  pieceSheetPath = art.pieceSheetPath;
  bundleArtPuzzle = art.bundlePuzzle;
  if (auto* completed = completePuzzle.Get()) BoardSetUp::ShowPicture(*completed, art, slots);

  DealPieces(problems, art, puzzle.mode);
  LayOutScatterSpots();
  Shuffle(false);
  SoundManager::PlaySelectPuzzleSound();
}

// Creates the loose pieces under a new parent and wires their callbacks. Index j ties the data
// together: template j gets art piece j and the answer to problem j. A template that yields no
// piece is skipped and lowers maxPieces, so the board can still be completed: 16 planned with one
// missing makes 15 the target.
void GameController::DealPieces(const std::vector<ProblemSet>& problems, const BoardSetUp::Art& art,
                                QV::GameMode mode) {
  engine::GameObject* parent =
      engine::SceneManager::ActiveScene()->CreateObject("FilledPuzzlePieces");
  filledPuzzlePiecesParent = parent;
  filledPieces.clear();
  // A board can only hold as many pieces as it has problems and slots for.
  size_t count = std::min({filledPieceTemplates.size(), problems.size(), emptyPieces.size()});
  if (count < filledPieceTemplates.size())
    engine::Log("Board: set up with " + std::to_string(count) + " pieces");
  maxPieces = static_cast<int>(count);
  for (size_t j = 0; j < count; ++j) {
    engine::GameObject* object = engine::Resources::Instantiate(filledPieceTemplates[j], parent);
    auto* piece = object ? object->GetComponent<FilledPiece>() : nullptr;
    if (!piece) {
      engine::Log("Board: piece template \"" + filledPieceTemplates[j] + "\" is missing");
      --maxPieces;
      continue;
    }
    object->SetName("FilledPiece " + std::to_string(j + 1));  // unique paths for scripts
    // Sorting orders leave gaps between pieces: j = 0 gives 25, j = 1 gives 35 and j = 15 gives
    // 175. If the art list is too short, the piece gets null instead of a read past the end.
    piece->Init(j < art.pieces.size() ? art.pieces[j] : nullptr, problems[j].Result,
                startingSortingOrder + sortingOrderStep * static_cast<int>(j), emptyPieceLayer,
                emptyPiecesParentLayer,
                engine::IfAlive(this, &GameController::OnPiecePlacedCorrectly),
                engine::IfAlive(this, &GameController::OnPieceTouched));
    piece->findRestingSpot = [self = engine::Ref<GameController>(this)](
                                 FilledPiece* p, Vector3 dropped) -> std::optional<Vector3> {
      if (!self) return dropped;
      return self->RestingSpotFor(p, dropped);
    };
    piece->onRested = engine::IfAlive(this, &GameController::BringToFront);
    piece->SetRestScale(LoosePieceScale());
    piece->onAnswered = [mode](const EmptyPiece& slot, int given, bool right, bool turned,
                               float seconds) {
      QV::Learning::Record(mode, slot.element1, slot.element2, given, right, turned, seconds);
    };
    filledPieces.push_back(piece);
  }
}

// A finished board must have had at least one piece; without the maxPieces > 0 test, 0 placed of 0
// would count as finished. The art is released even if set-up never ran.
void GameController::OnDestroy() {
  // The board's answers are saved as it ends, finished or left.
  if (isGameStarted)
    QV::Learning::BoardEnded(maxPieces > 0 && placedPieces >= maxPieces,
                             engine::Time::unscaledTime() - boardStartedAt_);
  BoardSetUp::ReleaseArt(picturePath, pieceSheetPath, bundleArtPuzzle);
}

std::vector<Vector3> GameController::ScatterSpotPositions() const {
  std::vector<Vector3> spots;
  for (engine::GameObject* spot : engine::Alive(randomPositionTransforms))
    spots.push_back(spot->transform().position());
  return spots;
}

// Pieces with CanMove false keep their places. The others take spots in list order: with 10 loose
// pieces and 8 chosen spots, the first 8 move and the last 2 stay. The hint is hidden first
// because the piece it points at may move.
void GameController::Shuffle(bool shouldAnimate) {
  tutorial.HideHint();
  std::vector<FilledPiece*> movable = engine::Alive(filledPieces);
  std::erase_if(movable, [](const FilledPiece* p) { return !p->CanMove; });
  std::vector<Vector3> chosen =
      PieceScatter::ChooseSpots(ScatterSpotPositions(), movable.size(), engine::Time::deltaTime());
  if (chosen.size() < movable.size())
    engine::Log("Board: fewer scatter spots than loose pieces; some pieces stay put");
  for (size_t i = 0; i < movable.size() && i < chosen.size(); ++i)
    movable[i]->Move(chosen[i], shouldAnimate, 0.5f);
  if (shouldAnimate) SoundManager::PlayShufflePiecesSound();
}

boardspace::Area GameController::PlayArea() const {
  return PieceScatter::PlayArea(engine::Camera::main(), puzzlesPiecesBackgroundTransform.Get(),
                                keepClearOf, LoosePieceScale());
}

// The area and the spots are worked out afresh for each drop, so a changed view or piece scale
// takes effect at once.
std::optional<Vector3> GameController::RestingSpotFor(FilledPiece* piece, Vector3 dropped) const {
  return PieceScatter::RestingSpot(PlayArea(), *piece, dropped, engine::Alive(filledPieces),
                                   ScatterSpotPositions());
}

void GameController::BringToFront(FilledPiece* piece) {
  PieceScatter::BringToFront(engine::Alive(filledPieces), piece);
}

// Without a screen fit, pieces keep full size, 1.0. PlayArea uses the same value, so the room it
// works out matches the size of the pieces.
float GameController::LoosePieceScale() const {
  auto* fit = screenFit.Get();
  return fit ? fit->Current().pieceScale : 1.0f;
}

// Before the deal there is nothing to refit, and SetUp lays out the spots itself. Later, only
// pieces that can still move are rescaled, and the spots must be laid out again before Shuffle
// sends pieces to them.
void GameController::OnScreenRefitted() {
  if (filledPieces.empty()) return;
  float scale = LoosePieceScale();
  for (FilledPiece* p : engine::Alive(filledPieces))
    if (p->CanMove) p->SetRestScale(scale);
  LayOutScatterSpots();
  Shuffle(false);
}

void GameController::LayOutScatterSpots() {
  if (auto* parent = scatterSpotsParent.Get())
    PieceScatter::LayOutSpots(*parent, randomPositionTransforms, PlayArea());
}

void GameController::OnShakeDetected() {
  if (ShakeDemo* demo = shakeDemo.Get(); demo && demo->IsShowing()) {
    demo->Stop();
    ChooseTapTutorialPiece(false);
  }
  Shuffle(true);
  // Shuffle has just hidden the hint; the delay lets the animated move finish before the hint
  // returns at the piece's new place.
  Invoke(&GameController::CheckToUpdateTapTutorial, 0.75f);
}

void GameController::OnShakeDemoComplete() {
  OnShakeDetected();
}

void GameController::CheckToUpdateTapTutorial() {
  tutorial.ShowHint();
}

void GameController::ChooseTapTutorialPiece(bool isForTutorial) {
  tutorial.ChooseTapTutorialPiece(isForTutorial, filledPieces, gameObject()->parent());
}

void GameController::HighlightEmptyPieces(bool highlight) {
  tutorial.HighlightEmptyPieces(highlight, emptyPieces);
}

void GameController::HighlightAnswerPieces(bool highlight) {
  tutorial.HighlightAnswerPieces(highlight, filledPieces);
}

void GameController::HighlightRotationTutorial(bool highlight) {
  tutorial.HighlightRotationTutorial(highlight, filledPieces, gameObject()->parent());
}

void GameController::HighlightMovePieceTutorial(bool highlight) {
  tutorial.HighlightMovePieceTutorial(highlight, emptyPieces);
}

void GameController::HighlightFixedPieceForTutorial(bool highlight) {
  tutorial.HighlightFixedPieceForTutorial(highlight, emptyPieces);
}

void GameController::OnPieceTouched() {
  // The tap hint goes away as soon as the child touches a piece.
  tutorial.DestroyTapTutorial();
}

// The coin is added before the completion test, so the counter already includes the last piece's
// coin when the ending saves it. With maxPieces at 16, the sixteenth call completes the puzzle.
void GameController::OnPiecePlacedCorrectly(int result) {
  ++placedPieces;
  if (auto* menu = gameUIMenu.Get()) menu->IncrementCorrectCoinPlacementCount();
  if (placedPieces >= maxPieces) CompletePuzzle();
  BoardAward::SayPlacedFact(emptyPieces, result);
}

// The award is recorded here and not in EndGame, so it does not depend on the end callback
// arriving.
void GameController::CompletePuzzle() {
  if (auto* completed = completePuzzle.Get())
    completed->Show(engine::IfAlive(this, &GameController::EndGame),
                    engine::IfAlive(this, &GameController::HideFrame));
  BoardAward::Record(round_);
}

void GameController::EndGame() {
  if (auto* menu = gameUIMenu.Get()) menu->GoToPuzzleScene(true);
}

// The pieces hang under their own scene object, so hiding the board's frame alone would leave them
// in view.
void GameController::HideFrame() {
  if (auto* board = puzzlesPiecesBackgroundTransform.Get(); board && board->parent())
    board->parent()->SetActive(false);
  if (auto* parent = filledPuzzlePiecesParent.Get()) parent->SetActive(false);
}

void GameController::DescribeFields(nlohmann::json& out) const {
  out["placedPieces"] = placedPieces;
  out["maxPieces"] = maxPieces;
  out["isGameStarted"] = isGameStarted;
  out["shouldPlayTapTutorial"] = tutorial.shouldPlayTapTutorial;
  out["defaultMask"] = tutorial.defaultMask;
  out["tapTutorial"] = static_cast<bool>(tutorial.tapTutorial);
  out["shouldShowShakeDemo"] = shouldShowShakeDemo();
}
