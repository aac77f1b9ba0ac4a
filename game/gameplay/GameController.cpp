#include "game/gameplay/GameController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/content/PuzzleArt.h"
#include "game/gameplay/BoardScreenFit.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/LearningBoard.h"
#include "game/gameplay/PiecePlaceholders.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/gameplay/ShakeDemo.h"
#include "game/gameplay/ShakeDetector.h"
#include "game/gameplay/TapTutorial.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"
#include "game/services/AnalyticsManager.h"
#include "game/state/DailyBonusClaim.h"
#include "game/state/Utils.h"

using engine::Vector3;
using QV::Utils;

void GameController::Start() {
  engine::Input::multiTouchEnabled() = false;
  if (completePuzzle) completePuzzle->gameObject()->SetActive(false);
  if (overlayCamera) defaultMask = overlayCamera->cullingMask;
  StartCoroutine(StartRoutine());
  SoundManager::PlayGameBackgroundMusic();
}

engine::Routine GameController::StartRoutine() {
  co_await engine::EndOfFrame{};
  if (isGameStarted) co_return;
  isGameStarted = true;
  SetUp();
  engine::Ref<GameController> self(this);
  // The panel calls back at once when the tutorial was completed earlier in this run.
  if (tutorialPanel)
    tutorialPanel->Show([self] {
      if (self) self->AfterTutorial();
    });
  else
    AfterTutorial();
}

void GameController::AfterTutorial() {
  engine::Ref<GameController> self(this);
  if (shakeDetector)
    shakeSubscription_ = shakeDetector->OnShakeDetected.Subscribe([self] {
      if (self) self->OnShakeDetected();
    });
  if (shouldShowShakeDemo && shakeDemo) {
    shakeDemo->Shake();
    shakeDemoSubscription_ = shakeDemo->OnShakeComplete.Subscribe([self] {
      if (self) self->OnShakeDemoComplete();
    });
    shouldShowShakeDemo = false;
    shouldPlayTapTutorial = true;
  }
  // Without an accelerometer this reports one shake at once: the board shuffles once.
  if (shakeDetector) shakeDetector->Init();
}

GameController::PuzzleChoice GameController::ResolvePuzzle(const QV::Round& round) {
  if (round.IsDaily()) return {round.daily, true, round.mode, round.difficulty};
  if (round.puzzle == 0)
    return {kFallbackPuzzle, false, QV::GameMode::kAddition, QV::DifficultyLevel::kHard};
  return {round.puzzle, false, round.mode, round.difficulty};
}

void GameController::SortPieceSprites(std::vector<engine::SpritePtr>& sprites, int puzzleNumber) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string prefix = lower("Puzzle-" + std::to_string(puzzleNumber) + "-Piece-");
  auto number = [&](const engine::SpritePtr& s) {
    std::string name = lower(s ? s->name : "");
    if (auto at = name.find(prefix); at != std::string::npos) name.erase(at, prefix.size());
    int n = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() ? n : std::numeric_limits<int>::max();
  };
  std::stable_sort(sprites.begin(), sprites.end(),
                   [&](const auto& a, const auto& b) { return number(a) < number(b); });
}

void GameController::SetUp() {
  round_ = QV::RoundOf(gameObject()->scene());
  PuzzleChoice puzzle = ResolvePuzzle(round_);
  QV::GameMode mode = puzzle.mode;
  QV::DifficultyLevel difficulty = puzzle.difficulty;
  std::string n = std::to_string(puzzle.number);

  auto* problemsInfo = gameObject()->GetComponent<ProblemsInfo>();
  QV::Learning::BoardStarted();
  boardStartedAt_ = engine::Time::unscaledTime();
  std::vector<ProblemSet> problems =
      problemsInfo ? LearningBoardProblems(*problemsInfo, mode, difficulty,
                                           QV::Profiles::CurrentId(), QV::Learning::Now())
                   : std::vector<ProblemSet>{};
  for (size_t i = 0; i < emptyPieces.size() && i < problems.size(); ++i)
    emptyPieces[i]->Init(problems[i].Element1, problems[i].Element2, problems[i].Result, mode);
  EmptyPiece::FitCommonFontSize(emptyPieces);

  picturePath = (puzzle.isDailyBonus ? "Daily Bonus Completed Puzzles/Completed Puzzle "
                                     : "Completed Puzzles/Completed Puzzle ") +
                n;
  pieceSheetPath = (puzzle.isDailyBonus ? "Daily Bonus Puzzle Pieces/PuzzlePieces_"
                                        : "Puzzle Pieces/PuzzlePieces_") +
                   n;
  // Built in first, the downloaded bundle second.
  bundleArtPuzzle = puzzle.number;
  engine::SpritePtr picture = PuzzleArt::LoadPicture(puzzle.number, puzzle.isDailyBonus);
  std::vector<engine::SpritePtr> sprites =
      PuzzleArt::LoadPieces(puzzle.number, puzzle.isDailyBonus);
  // A sheet that cannot be read (the loader has said so) still gives pieces with a real cut.
  if (sprites.size() < filledPieceTemplates.size()) sprites = MakePlaceholderPieces(puzzle.number);
  SortPieceSprites(sprites, puzzle.number);
  if (completePuzzle && (!picture || picture->placeholder)) {
    std::vector<CompletedPuzzle::PlacedPiece> parts;
    Vector3 centre = completePuzzle->transform().position();
    for (size_t j = 0; j < sprites.size() && j < emptyPieces.size(); ++j)
      parts.push_back({sprites[j], emptyPieces[j]->filledPiecePos - centre});
    completePuzzle->AssembleFromPieces(parts);
  } else if (completePuzzle) {
    completePuzzle->SetSprite(picture);
  }

  auto* scene = engine::SceneManager::ActiveScene();
  filledPuzzlePiecesParent = scene->CreateObject("FilledPuzzlePieces");
  filledPieces.clear();
  // A board can only hold as many pieces as it has problems and slots for.
  size_t count = std::min({filledPieceTemplates.size(), problems.size(), emptyPieces.size()});
  if (count < filledPieceTemplates.size())
    engine::Log("Board: set up with " + std::to_string(count) + " pieces");
  maxPieces = static_cast<int>(count);
  for (size_t j = 0; j < count; ++j) {
    engine::GameObject* object =
        engine::Resources::Instantiate(filledPieceTemplates[j], filledPuzzlePiecesParent);
    auto* piece = object ? object->GetComponent<FilledPiece>() : nullptr;
    if (!piece) {
      engine::Log("Board: piece template \"" + filledPieceTemplates[j] + "\" is missing");
      --maxPieces;
      continue;
    }
    object->SetName("FilledPiece " + std::to_string(j + 1));  // unique paths for scripts
    piece->Init(j < sprites.size() ? sprites[j] : nullptr, problems[j].Result,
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
  LayOutScatterSpots();
  Shuffle(false);
  SoundManager::PlaySelectPuzzleSound();
}

void GameController::OnDestroy() {
  // The board's answers are saved as it ends, finished or left.
  if (isGameStarted)
    QV::Learning::BoardEnded(maxPieces > 0 && placedPieces >= maxPieces,
                             engine::Time::unscaledTime() - boardStartedAt_);
  // Every board shows another puzzle: keeping each one's art would grow without end.
  if (!picturePath.empty()) engine::Resources::Release(picturePath);
  if (!pieceSheetPath.empty()) engine::Resources::ReleaseSheet(pieceSheetPath);
  if (bundleArtPuzzle > 0) PuzzleArt::ReleaseBundleArt(bundleArtPuzzle);
}

void GameController::Shuffle(bool shouldAnimate) {
  if (auto* hint = tapTutorial.Get()) hint->Hide();
  std::vector<FilledPiece*> movable;
  for (auto* p : filledPieces)
    if (p->CanMove) movable.push_back(p);
  std::vector<Vector3> free;
  for (auto* spot : randomPositionTransforms) free.push_back(spot->transform().position());
  std::vector<Vector3> chosen;
  float minDistance = minDistanceBetweenTwoPositions;
  float attemptCost = std::max(engine::Time::deltaTime(), kMinAttemptCost);
  while (chosen.size() < movable.size() && !free.empty()) {
    for (float budget = 0;
         budget < kShuffleBudget && chosen.size() < movable.size() && !free.empty();
         budget += attemptCost) {
      int index = engine::Random::Range(0, static_cast<int>(free.size()));
      bool farEnough = std::all_of(chosen.begin(), chosen.end(), [&](const Vector3& c) {
        return Vector3::Distance(c, free[index]) >= minDistance;
      });
      if (farEnough) {
        chosen.push_back(free[index]);
        free.erase(free.begin() + index);
      }
    }
    minDistance *= 0.5f;
    if (minDistance < 1e-6f) minDistance = 0;  // spots on top of each other still get used
  }
  if (chosen.size() < movable.size())
    engine::Log("Board: fewer scatter spots than loose pieces; some pieces stay put");
  for (size_t i = 0; i < movable.size() && i < chosen.size(); ++i)
    movable[i]->Move(chosen[i], shouldAnimate, 0.5f);
  if (shouldAnimate) SoundManager::PlayShufflePiecesSound();
}

boardspace::Area GameController::PlayArea() const {
  boardspace::Area area;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return area;
  Vector3 c = cam->transform().position();
  float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
  area.screen = {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
  area.pieceScale = LoosePieceScale();
  if (puzzlesPiecesBackgroundTransform)
    if (auto* box = puzzlesPiecesBackgroundTransform->GetComponent<engine::BoxCollider2D>())
      area.board = box->WorldBounds();
  for (engine::RectTransform* rt : keepClearOf) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
    engine::Rect r = rt->ScreenRect();
    Vector3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
    Vector3 b = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
    area.keepOut.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  return area;
}

std::optional<Vector3> GameController::RestingSpotFor(FilledPiece* piece, Vector3 dropped) const {
  std::vector<engine::Vector2> others;
  for (FilledPiece* p : filledPieces)
    if (p != piece && p->CanMove) others.push_back(p->RestPosition().xy());
  // Where it came from and the scatter spots always fit; the search grid may miss them narrowly.
  std::vector<engine::Vector2> known = {piece->startPosition.xy()};
  for (engine::GameObject* s : randomPositionTransforms)
    known.push_back(s->transform().position().xy());
  auto spot = boardspace::NearestFreeSpot(PlayArea(), dropped.xy(), others, known);
  if (!spot) return std::nullopt;
  return Vector3{spot->x, spot->y, dropped.z};
}

void GameController::BringToFront(FilledPiece* piece) {
  std::vector<FilledPiece*> loose;
  for (FilledPiece* p : filledPieces)
    if (p->CanMove) loose.push_back(p);
  // The same set of orders, handed out again with this piece last (on top).
  std::vector<int> orders;
  for (FilledPiece* p : loose) orders.push_back(p->myNormalSortingOrder);
  std::sort(orders.begin(), orders.end());
  std::stable_sort(loose.begin(), loose.end(), [piece](FilledPiece* a, FilledPiece* b) {
    if ((a == piece) != (b == piece)) return b == piece;
    return a->myNormalSortingOrder < b->myNormalSortingOrder;
  });
  for (size_t i = 0; i < loose.size(); ++i) loose[i]->SetNormalSortingOrder(orders[i]);
}

float GameController::LoosePieceScale() const {
  return screenFit ? screenFit->Current().pieceScale : 1.0f;
}

void GameController::OnScreenRefitted() {
  if (filledPieces.empty()) return;
  float scale = LoosePieceScale();
  for (FilledPiece* p : filledPieces)
    if (p->CanMove) p->SetRestScale(scale);
  LayOutScatterSpots();
  Shuffle(false);
}

void GameController::LayOutScatterSpots() {
  if (!scatterSpotsParent) return;
  std::vector<engine::Vector2> spots = boardspace::ScatterSpots(PlayArea());
  for (size_t i = randomPositionTransforms.size(); i < spots.size(); ++i)
    randomPositionTransforms.push_back(
        scatterSpotsParent->CreateChild("RandomPosition " + std::to_string(i + 1)));
  if (spots.size() < randomPositionTransforms.size()) randomPositionTransforms.resize(spots.size());
  for (size_t i = 0; i < spots.size(); ++i)
    randomPositionTransforms[i]->transform().SetPosition({spots[i].x, spots[i].y, 0});
}

void GameController::OnShakeDetected() {
  if (shakeDemo && shakeDemo->IsShowing()) {
    shakeDemo->Stop();
    ChooseTapTutorialPiece(false);
  }
  Shuffle(true);
  Invoke(&GameController::CheckToUpdateTapTutorial, 0.75f);
}

void GameController::OnShakeDemoComplete() {
  OnShakeDetected();
}

void GameController::CheckToUpdateTapTutorial() {
  if (auto* hint = tapTutorial.Get()) hint->Show();
}

void GameController::DestroyTapTutorial() {
  if (auto* hint = tapTutorial.Get()) {
    hint->Hide();
    engine::Destroy(hint->gameObject());
  }
  tapTutorial = nullptr;
}

void GameController::SetOverlayMask(int mask) {
  if (overlayCamera) overlayCamera->cullingMask = mask;
}

EmptyPiece* GameController::SlotForTutorialPiece() const {
  if (!tutorialPieceToMove) return nullptr;
  for (auto* slot : emptyPieces)
    if (slot->Result == tutorialPieceToMove->Result) return slot;
  return nullptr;
}

void GameController::ChooseTapTutorialPiece(bool isForTutorial) {
  if (!shouldPlayTapTutorial || filledPieces.empty()) return;
  shouldPlayTapTutorial = false;
  FilledPiece* chosen = filledPieces.front();
  engine::Camera* cam = engine::Camera::main();
  for (FilledPiece* piece : filledPieces) {
    if (isForTutorial) {
      // The tutorial shows a piece in the lowest 30 % of the screen, near the child's hands.
      if (cam && cam->WorldToViewportPoint(piece->transform().position()).y < 0.3f) {
        chosen = piece;
        break;
      }
    } else if (piece->SortingOrder() > chosen->SortingOrder()) {
      chosen = piece;  // the topmost piece, so nothing covers the hint
    }
  }
  tutorialPieceToMove = chosen;
  if (tapTutorialTemplate.empty()) return;
  DestroyTapTutorial();
  engine::GameObject* object =
      engine::Resources::Instantiate(tapTutorialTemplate, gameObject()->parent());
  if (auto* hint = object ? object->GetComponent<TapTutorial>() : nullptr) {
    tapTutorial = hint;
    hint->Init(chosen);
  }
}

void GameController::HighlightEmptyPieces(bool highlight) {
  for (auto* slot : emptyPieces) slot->Highlight(highlight);
  SetOverlayMask(highlight ? highlightedEmptyPiecesMask : defaultMask);
}

void GameController::HighlightAnswerPieces(bool highlight) {
  for (auto* piece : filledPieces) piece->Highlight(highlight, -1);  // all layers: stays put
  SetOverlayMask(highlight ? highlightedAnswersPiecesMask : defaultMask);
}

void GameController::HighlightRotationTutorial(bool highlight) {
  if (highlight) {
    shouldPlayTapTutorial = true;
    ChooseTapTutorialPiece(true);
    if (auto* hint = tapTutorial.Get()) hint->Show();
    if (tutorialPieceToMove) tutorialPieceToMove->Highlight(true, tutorialPieceLayer);
    SetOverlayMask(highlightTutorialMask);
  } else {
    if (tutorialPieceToMove) tutorialPieceToMove->Highlight(false, tutorialPieceLayer);
    SetOverlayMask(defaultMask);
  }
}

void GameController::HighlightMovePieceTutorial(bool highlight) {
  EmptyPiece* slot = SlotForTutorialPiece();
  if (highlight) {
    if (slot) slot->Highlight(true, tutorialPieceLayer);
    if (auto* hint = tapTutorial.Get(); hint && slot)
      hint->MoveToTarget(slot->transform().position(), 1.0f);
    if (tutorialPieceToMove && slot) {
      // Placed for real: it counts like the child's own, coin included.
      tutorialPieceToMove->MoveForTutorial(slot->transform().position(), 1.0f, tutorialPieceLayer);
      tutorialPieceToMove->Highlight(true, tutorialPieceLayer);
    }
    SetOverlayMask(highlightTutorialMask);
  } else {
    if (slot) slot->Highlight(false, tutorialPieceLayer);
    if (tutorialPieceToMove) {
      // Next pressed before the piece arrived: it lands now, or a shuffle could carry it off
      // half-placed and it could never be dropped again.
      if (!tutorialPieceToMove->isPlacedCorrectly)
        engine::DOKill(tutorialPieceToMove->gameObject(), true);
      tutorialPieceToMove->Highlight(false, tutorialPieceLayer);
    }
    if (tapTutorial) {
      DestroyTapTutorial();
      shouldPlayTapTutorial = true;
    }
    SetOverlayMask(defaultMask);
  }
}

void GameController::HighlightFixedPieceForTutorial(bool highlight) {
  EmptyPiece* slot = SlotForTutorialPiece();
  if (slot) slot->Highlight(highlight, tutorialPieceLayer);
  if (tutorialPieceToMove) tutorialPieceToMove->Highlight(highlight, tutorialPieceLayer);
  if (!highlight) tutorialPieceToMove = nullptr;
  SetOverlayMask(highlight ? highlightTutorialMask : defaultMask);
}

void GameController::OnPieceTouched() {
  // The tap hint goes away as soon as the child touches a piece.
  DestroyTapTutorial();
}

void GameController::OnPiecePlacedCorrectly(int result) {
  ++placedPieces;
  if (gameUIMenu) gameUIMenu->IncrementCorrectCoinPlacementCount();
  if (placedPieces >= maxPieces) CompletePuzzle();
  for (auto* slot : emptyPieces) {
    if (slot->Result == result) {
      slot->HideText();
      // The whole fact, read aloud as the piece snaps in: "eight plus eight is sixteen".
      ReadAloud::SayFact(slot->element1, slot->mode, slot->element2, result);
      break;
    }
  }
}

void GameController::CompletePuzzle() {
  if (completePuzzle)
    completePuzzle->Show(engine::IfAlive(this, &GameController::EndGame),
                         engine::IfAlive(this, &GameController::HideFrame));
  bool isDaily = round_.IsDaily();
  int number = isDaily ? round_.daily : round_.puzzle;
  auto type =
      isDaily ? QV::PuzzleAward::PuzzleType::kDailyBonus : QV::PuzzleAward::PuzzleType::kNormal;
  if (isDaily && !Utils::IsPuzzleUnlocked(number, true)) DailyBonusClaim::SetLastClaimTime();
  Utils::SetLastPuzzleAward(number, round_.mode, round_.difficulty, type);
  if (isDaily) Utils::SetNextDailyBonusPuzzleNumber(number);
  AnalyticsManager::LogPuzzleCompleteEvent(number, round_.mode, round_.difficulty, isDaily);
}

void GameController::EndGame() {
  if (gameUIMenu) gameUIMenu->GoToPuzzleScene(true);
}

void GameController::HideFrame() {
  if (puzzlesPiecesBackgroundTransform && puzzlesPiecesBackgroundTransform->parent())
    puzzlesPiecesBackgroundTransform->parent()->SetActive(false);
  if (filledPuzzlePiecesParent) filledPuzzlePiecesParent->SetActive(false);
}

void GameController::DescribeFields(nlohmann::json& out) const {
  out["placedPieces"] = placedPieces;
  out["maxPieces"] = maxPieces;
  out["isGameStarted"] = isGameStarted;
  out["shouldPlayTapTutorial"] = shouldPlayTapTutorial;
  out["defaultMask"] = defaultMask;
  out["tapTutorial"] = static_cast<bool>(tapTutorial);
  out["shouldShowShakeDemo"] = shouldShowShakeDemo;
}
