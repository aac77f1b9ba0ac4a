/*
 * Runs complete boards, from setting up and shuffling to finishing, the tutorial and leaving, and
 * checks both the scene and what a board leaves behind in preferences, cached art and the log. A
 * test starts a board for a puzzle, mode and difficulty, or for a daily bonus picture, then
 * fetches the controller and works on its parallel lists of slots and pieces. Pieces are placed
 * through the tutorial move, which counts and awards like a real drop. Mixer, log and cache hold
 * things from before a board, so tests that count in them empty them or take a baseline first.
 */
#include "game/gameplay/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/Mixer.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Prefs.h"
#include "game/audio/NativeExtensions.h"
#include "game/gameplay/BoardCues.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/scenes/SceneNames.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

using QV::Utils;

namespace {

class BoardTest : public testsupport::GameFixture {
 protected:
  // Searches the scene at each call, so after another board is loaded it returns that board's
  // controller and not a stale one.
  GameController* Controller() { return engine::SceneManager::FindObjectOfType<GameController>(); }
  // Places every loose piece on its slot through the real fixing path.
  void PlaceAll(int count = 16) {
    auto* gc = Controller();
    // Starts at piece 0 each time. Pieces already fixed ignore the move, so PlaceAll(15) followed
    // by PlaceAll(16) adds just the last piece. The entries up to count must be alive, as they are
    // dereferenced without a check.
    for (int j = 0; j < count; ++j) {
      FilledPiece* piece = gc->filledPieces[j].Get();
      piece->MoveForTutorial(gc->emptyPieces[j]->filledPiecePos, 0.1f, gc->emptyPieceLayer);
    }
    // The moves run side by side and take 0.1 s, so this wait covers them whatever the count.
    Seconds(0.3f);
  }
};

TEST_F(BoardTest, SetUpPutsSixteenProblemsAndMatchingPieces) {
  // Emptied before the board loads, so a select_puzzle cue found at the end must come from this
  // board.
  engine::Mixer::TakePlayed();
  PlayBoard(3, "kMultiplication", "kMedium");
  auto* gc = Controller();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->isGameStarted);
  ASSERT_EQ(gc->maxPieces, 16);
  ASSERT_EQ(gc->filledPieces.size(), 16u);
  // Sets drop duplicates, so a size of 16 at the end proves that no two slots share a result and
  // no two pieces share a spot.
  std::set<int> results;
  std::set<std::pair<float, float>> spots;
  for (int j = 0; j < 16; ++j) {
    EmptyPiece* slot = gc->emptyPieces[j].Get();
    FilledPiece* piece = gc->filledPieces[j].Get();
    EXPECT_TRUE(slot->IsAvailable);
    EXPECT_EQ(slot->element1 * slot->element2, slot->Result);
    EXPECT_EQ(piece->Result, slot->Result);
    // Steps of ten, from 25 for the first piece to 175 for the last. This keeps loose pieces above
    // the slots, which lie at 5 and rise to 15 when highlighted.
    EXPECT_EQ(piece->SortingOrder(), 25 + 10 * j);
    EXPECT_TRUE(piece->CanMove);
    auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    // Sprite names count from 1 and the list from 0, so piece 0 shows Piece-1.
    EXPECT_EQ(r->sprite->name, "Puzzle-3-Piece-" + std::to_string(j + 1));
    results.insert(slot->Result);
    engine::Vector3 p = piece->transform().position();
    spots.insert({p.x, p.y});
    // A rejected drop returns to startPosition, so it has to match the scatter spot from the
    // beginning.
    EXPECT_EQ(piece->startPosition, p);
  }
  EXPECT_EQ(results.size(), 16u);
  EXPECT_EQ(spots.size(), 16u);  // every piece on its own scatter spot
  bool selectSound = false;
  for (auto& cue : engine::Mixer::TakePlayed()) selectSound |= cue.clip == "select_puzzle";
  EXPECT_TRUE(selectSound);
}

// The board shows puzzle 20 with addition on hard, but its round still says nothing was chosen:
// the award keeps puzzle 0, and the gallery pays nothing for it.
TEST_F(BoardTest, NoChoiceFallsBackToPuzzleTwentyAdditionHardAndEarnsNothing) {
  // Subtraction on easy is passed along with puzzle 0, yet the slots below must hold additions:
  // without a puzzle the chosen mode and difficulty do not reach the board.
  PlayBoard(0, "kSubtraction", "kEasy");
  auto* gc = Controller();
  EXPECT_EQ(gc->round().puzzle, 0);
  for (auto* slot : engine::Alive(gc->emptyPieces)) {
    EXPECT_EQ(slot->mode, QV::GameMode::kAddition);
    EXPECT_EQ(slot->element1 + slot->element2, slot->Result);
  }
  auto* r = gc->filledPieces[0]->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(r->sprite);
  EXPECT_EQ(r->sprite->name, "Puzzle-20-Piece-1");
  PlaceAll();
  // The key joins puzzle, mode and difficulty of the round, not of the board shown. Here that is
  // 0, then 1 for subtraction and 0 for easy.
  EXPECT_EQ(engine::Prefs::GetString("lastPuzzleAwardKey", ""), "0_1_0");
  Utils::UpdateCoins(0);  // the starting coins are not what this is about
  int coins = Utils::GetCoins();
  LoadNow(QV::scenes::kPuzzleSelect);
  // Gives the gallery time to pay out an award, so unchanged coins mean that none was due and not
  // that it was still to come.
  Seconds(9);
  EXPECT_EQ(Utils::GetCoins(), coins);
  EXPECT_EQ(Utils::GetPuzzlesCompleted(), 0);
  EXPECT_FALSE(
      Utils::IsPuzzleComplete(20, QV::GameMode::kAddition, QV::DifficultyLevel::kHard, false));
}

TEST_F(BoardTest, DailyBonusBoardUsesDailyArtAndRecordsTheClaim) {
  // The last argument selects daily picture 3. It takes the place of puzzle 5, which is why the
  // award key below starts with 3.
  PlayBoard(5, "kAddition", "kEasy", 3);
  auto* gc = Controller();
  auto* picture = gc->completePuzzle->gameObject()->GetComponent<engine::SpriteRenderer>();
  // Compares the sprite objects themselves, which works because loading the same path again yields
  // the cached one.
  EXPECT_EQ(picture->sprite,
            engine::Resources::LoadSprite("Daily Bonus Completed Puzzles/Completed Puzzle 3"));
  PlaceAll();
  EXPECT_EQ(gc->placedPieces, 16);
  EXPECT_EQ(engine::Prefs::GetString("lastPuzzleAwardKey", ""), "3_0_0_kDailyBonus");
  EXPECT_TRUE(engine::Prefs::HasKey("Daily_Bonus_Claimed"));
  EXPECT_EQ(engine::Prefs::GetInt("PuzzleKey3True", 0), 1212);
  EXPECT_EQ(engine::Prefs::GetInt("nextDailyBonusPuzzleNumber", 0), 1);
  EXPECT_TRUE(gc->completePuzzle->isAnimating);
}

TEST_F(BoardTest, FinishingANormalPuzzleStoresTheAwardAndHidesTexts) {
  PlayBoard(7, "kSubtraction", "kHard");
  auto* gc = Controller();
  // One piece short of the end: neither the finishing animation nor the award may have started.
  PlaceAll(15);
  EXPECT_FALSE(gc->completePuzzle->isAnimating);
  EXPECT_FALSE(engine::Prefs::HasKey("lastPuzzleAwardKey"));
  PlaceAll(16);
  EXPECT_TRUE(gc->completePuzzle->isAnimating);
  // Puzzle 7, 1 for subtraction, 2 for hard. A daily board would add its own suffix.
  EXPECT_EQ(engine::Prefs::GetString("lastPuzzleAwardKey", ""), "7_1_2");
  EXPECT_FALSE(engine::Prefs::HasKey("Daily_Bonus_Claimed"));
  for (auto* slot : engine::Alive(gc->emptyPieces)) EXPECT_FALSE(slot->textMesh->visible);
  Seconds(0.5f);  // the frame and the pieces go at 0.375 s
  EXPECT_FALSE(gc->puzzlesPiecesBackgroundTransform->parent()->activeSelf());
  EXPECT_FALSE(gc->filledPuzzlePiecesParent->activeSelf());

  // Once grown, the picture celebrates and shows the way on; a touch anywhere still goes on.
  Seconds(0.1f);
  // The arrow must exist before its active state can be read, hence the ASSERT.
  ASSERT_NE(gc->completePuzzle->nextArrow, nullptr);
  EXPECT_TRUE(gc->completePuzzle->nextArrow->activeSelf());
  EXPECT_NE(engine::SceneManager::FindObjectOfType<SparkleBurst>(), nullptr);
  Tap({100, 100});
  EXPECT_FALSE(gc->completePuzzle->CompletionCallback);  // the touch ended the board
}

TEST_F(BoardTest, ShuffleMovesOnlyLoosePiecesAndKeepsThemApart) {
  PlayBoard(2, "kAddition", "kEasy");
  auto* gc = Controller();
  PlaceAll(4);
  std::vector<engine::Vector3> fixedAt;
  for (int j = 0; j < 4; ++j) fixedAt.push_back(gc->filledPieces[j]->transform().position());
  // Shuffling is random, so a single round could keep the pieces apart by luck.
  for (int round = 0; round < 5; ++round) {
    gc->Shuffle(true);
    // With true the pieces travel to their new spots. Positions read before the move ends would be
    // somewhere on the way.
    Seconds(0.6f);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(gc->filledPieces[j]->transform().position(), fixedAt[j]);
    // Compares the twelve loose pieces pair by pair, b starting after a, which makes 66 pairs.
    for (int a = 4; a < 16; ++a)
      for (int b = a + 1; b < 16; ++b)
        EXPECT_GE(engine::Vector3::Distance(gc->filledPieces[a]->transform().position(),
                                            gc->filledPieces[b]->transform().position()),
                  1.0f);
  }
}

TEST_F(BoardTest, ShuffleEndsWithZeroLengthFramesAndCrowdedSpots) {
  PlayBoard(2, "kAddition", "kEasy");
  auto* gc = Controller();
  // Every spot on top of each other: the distance halves until it no longer matters.
  for (auto* spot : engine::Alive(gc->randomPositionTransforms))
    spot->transform().SetPosition({-6, 0, 0});
  // The frame time is shared by the whole engine, so it is put back right after the shuffle. At
  // zero, a search that waited for time to pass would never end.
  float saved = engine::Time::deltaTime();
  engine::Time::deltaTime() = 0;
  // With false the pieces are put down at once, so their positions can be checked without running
  // a frame.
  gc->Shuffle(false);
  engine::Time::deltaTime() = saved;
  for (auto* piece : engine::Alive(gc->filledPieces))
    EXPECT_EQ(piece->transform().position(), engine::Vector3(-6, 0, 0));
}

// Something else may destroy a loose piece, a slot or a scatter spot while the board runs: the
// board goes on with the rest instead of reaching through a stale pointer.
TEST_F(BoardTest, ABoardGoesOnWhenSomeOfItsPartsAreDestroyed) {
  PlayBoard(2, "kAddition", "kEasy");
  auto* gc = Controller();
  // One part of each kind is removed, at different indexes, so that a piece without its slot and a
  // slot without its piece both occur.
  engine::Destroy(gc->filledPieces[3]->gameObject());
  engine::Destroy(gc->emptyPieces[5]->gameObject());
  engine::Destroy(gc->randomPositionTransforms[0].Get());
  // Lets the destruction take effect before the board is used again.
  Frames(1);
  gc->Shuffle(true);
  Seconds(0.6f);
  // Switching each highlight on and off walks the lists in both directions of the change, so a
  // stale entry would be touched here if it were not skipped.
  gc->HighlightEmptyPieces(true);
  gc->HighlightEmptyPieces(false);
  gc->HighlightAnswerPieces(true);
  gc->HighlightAnswerPieces(false);
  gc->HighlightRotationTutorial(true);
  gc->HighlightRotationTutorial(false);
  gc->OnScreenRefitted();  // lays the scatter spots out again, the lost one made anew
  EXPECT_EQ(engine::Alive(gc->filledPieces).size(), 15u);
  // A handle counts as false once its object is gone, so this shows that the destroyed spot 0 has
  // been replaced.
  EXPECT_TRUE(std::all_of(gc->randomPositionTransforms.begin(), gc->randomPositionTransforms.end(),
                          [](const auto& s) { return !!s; }));
  FilledPiece* piece = gc->filledPieces[0].Get();
  EXPECT_TRUE(gc->RestingSpotFor(piece, piece->transform().position()).has_value());
}

// Sorting by plain text would put 10 before 2 and capitals before small letters. Going by the
// piece number gives 1, 2, 10.
TEST(SortPieceSpritesTest, NumericOrderWhateverTheCase) {
  auto make = [](std::string name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    return engine::SpritePtr(s);
  };
  std::vector<engine::SpritePtr> sprites = {make("Puzzle-4-Piece-10"), make("puzzle-4-piece-2"),
                                            make("PUZZLE-4-PIECE-1")};
  BoardSetUp::SortPieceSprites(sprites, 4);
  EXPECT_EQ(sprites[0]->name, "PUZZLE-4-PIECE-1");
  EXPECT_EQ(sprites[1]->name, "puzzle-4-piece-2");
  EXPECT_EQ(sprites[2]->name, "Puzzle-4-Piece-10");
}

}  // namespace

namespace {

TEST_F(BoardTest, TutorialHighlightsLiftAndRestore) {
  PlayBoard(2, "kAddition", "kEasy");
  auto* gc = Controller();
  // Remembered before the first highlight, because the mask must come back to exactly this value
  // afterwards.
  int defaultMask = gc->tutorial.overlayCamera->cullingMask;
  gc->HighlightEmptyPieces(true);
  EXPECT_EQ(gc->emptyPieces[3]->SortingOrder(), 15);
  EXPECT_EQ(gc->emptyPieces[3]->textMesh->sortingOrder, EmptyPiece::kHighlightedTextOrder);
  EXPECT_EQ(gc->tutorial.overlayCamera->cullingMask, gc->tutorial.highlightedEmptyPiecesMask);
  gc->HighlightEmptyPieces(false);
  EXPECT_EQ(gc->emptyPieces[3]->SortingOrder(), 5);
  EXPECT_EQ(gc->tutorial.overlayCamera->cullingMask, defaultMask);

  // This step chooses the piece that the following steps move and light up, so it has to come
  // before them.
  gc->HighlightRotationTutorial(true);
  ASSERT_NE(gc->tutorial.tutorialPieceToMove.Get(), nullptr);
  FilledPiece* chosen = gc->tutorial.tutorialPieceToMove.Get();
  // The chosen piece lies in the lowest 30 % of the view.
  EXPECT_LT(engine::Camera::main()->WorldToViewportPoint(chosen->transform().position()).y, 0.3f);
  // The tutorial field holds a layer mask while objects carry a layer number, so it is converted
  // before comparing. The label is a separate object and has to change layer along with its piece.
  int lifted = NativeExtensions::LayerMaskToLayer(gc->tutorial.tutorialPieceLayer);
  EXPECT_EQ(chosen->gameObject()->layer(), lifted);
  EXPECT_EQ(chosen->textMesh->gameObject()->layer(), lifted);
  gc->HighlightRotationTutorial(false);
  EXPECT_EQ(chosen->gameObject()->layer(), chosen->defaultLayerValue);

  gc->HighlightMovePieceTutorial(true);  // the tutorial places it for real
  Seconds(1.2f);
  EXPECT_TRUE(chosen->isPlacedCorrectly);
  EXPECT_EQ(gc->placedPieces, 1);
  gc->HighlightMovePieceTutorial(false);
  // Ends the sequence. Switching this highlight off also clears tutorialPieceToMove, so the test
  // goes on with its own pointer to the piece.
  gc->HighlightFixedPieceForTutorial(true);
  EXPECT_EQ(chosen->gameObject()->layer(), lifted);
  gc->HighlightFixedPieceForTutorial(false);
  EXPECT_EQ(chosen->gameObject()->layer(), chosen->defaultLayerValue);
  EXPECT_EQ(gc->tutorial.tutorialPieceToMove.Get(), nullptr);
}

}  // namespace

// Each board shows another puzzle; the art of one that has ended must not stay in memory.
namespace {
TEST_F(BoardTest, LeavingABoardLetsGoOfItsPuzzleArt) {
  PlayBoard(3, "kAddition", "kEasy");
  LoadNow("ProblemSelectScene");
  // Measured after one board has come and gone, so art that stays loaded for other uses is part of
  // the baseline and does not count as left over.
  const size_t afterOneBoard = engine::Resources::CachedTextureBytes();
  for (int puzzle : {4, 5, 24}) {
    PlayBoard(puzzle, "kMultiplication", "kHard");
    // Shows that the board did load art of its own. Without this, the equality after leaving could
    // hold simply because nothing was loaded.
    EXPECT_GT(engine::Resources::CachedTextureBytes(), afterOneBoard) << puzzle;
    LoadNow("ProblemSelectScene");
    EXPECT_EQ(engine::Resources::CachedTextureBytes(), afterOneBoard) << puzzle;
  }
}
}  // namespace

// With none of the board's pictures readable, the pieces still have a jigsaw cut, the finished
// picture is made of them, and each unreadable file is said once.
namespace {
TEST_F(BoardTest, MissingArtStillGivesCutPiecesAndAFinishedPicture) {
  testsupport::TempDir empty;
  engine::Resources::SetAssetRoot(empty.path());
  // Needed along with the new root: pictures cached by earlier boards would otherwise still be
  // found.
  engine::Resources::ClearCache();
  // Drops earlier lines, so the counts at the end belong to this board.
  engine::TakeLogLines();
  PlayBoard(3, "kAddition", "kEasy");
  auto* gc = Controller();
  ASSERT_EQ(gc->filledPieces.size(), 16u);
  std::set<const engine::Sprite*> pieceSprites;
  for (size_t j = 0; j < 16; ++j) {
    auto sprite = gc->filledPieces[j]->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Puzzle-3-Piece-" + std::to_string(j + 1));
    EXPECT_TRUE(sprite->texture->pixels);
    pieceSprites.insert(sprite.get());
  }
  PlaceAll();
  // Collects the distinct sprites under the finished picture, passing over renderers without one.
  // Equality of the two sets works both ways: no piece is left out and no other sprite is shown.
  std::set<const engine::Sprite*> shown;
  for (auto* r :
       gc->completePuzzle->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (r->sprite) shown.insert(r->sprite.get());
  EXPECT_EQ(shown, pieceSprites);

  int picture = 0, sheet = 0;
  for (const auto& line : engine::TakeLogLines()) {
    // A match adds 1, so a file reported twice would give 2 and fail just as silence would.
    picture += line.find("Completed Puzzle 3") != std::string::npos;
    sheet += line.find("PuzzlePieces_3") != std::string::npos;
  }
  EXPECT_EQ(picture, 1);
  EXPECT_EQ(sheet, 1);
}
}  // namespace
