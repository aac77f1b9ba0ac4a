/*
 * Drives loose pieces through taps, drags and drops on a running board and checks where they end
 * up, which cues sound and what the controller counts. The fixture loads a board and keeps its
 * controller, whose two lists run in parallel: piece j carries the answer of slot j. Pointer
 * events take effect only as frames run, so a test feeds input, lets time pass and then reads
 * state. The starting angle is forced where the outcome depends on it. The cases on turn
 * arithmetic and on label style need no board and work on the class directly.
 */
#include "game/gameplay/FilledPiece.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/BoardCues.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/PieceDropRules.h"
#include "tests/support/GameFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class PieceTest : public testsupport::GameFixture {
 protected:
  // The board must be loaded before the controller can be found. A failed ASSERT here keeps the
  // test body from running, so the tests use gc and the sixteen entries without checking again.
  // Taking the played cues last drops those of loading the board, so Sounds() reports only what
  // the test itself caused.
  void SetUp() override {
    GameFixture::SetUp();
    PlayBoard(4, "kAddition", "kEasy");
    gc = engine::SceneManager::FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->filledPieces.size(), 16u);
    engine::Mixer::TakePlayed();
  }
  FilledPiece* Piece(int j) { return gc->filledPieces[j].Get(); }
  EmptyPiece* Slot(int j) { return gc->emptyPieces[j].Get(); }
  // Sets a known turn in place of the one the board dealt. The label gets the opposite angle, so
  // its text stays level: with 90 the piece stands at 90, the label at -90, and the two cancel
  // out.
  void Upright(FilledPiece* p, float angle = 0) {
    p->transform().SetLocalRotationZ(angle);
    p->textMesh->transform().SetLocalRotationZ(-angle);
  }
  Vector2 Screen(Vector3 world) {
    Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Takes the cues out of the mixer as it reads them. A test that checks several clips must keep
  // the returned list, because a second call would see only what has played since.
  std::vector<std::string> Sounds() {
    std::vector<std::string> clips;
    for (auto& cue : engine::Mixer::TakePlayed()) clips.push_back(cue.clip);
    return clips;
  }
  bool Played(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  GameController* gc = nullptr;
};

// What a drop means, from the slot under the piece and the one under the finger.
TEST_F(PieceTest, DropRulesPlaceOnlyUprightAnswersAndReportWrongOnesOnOpenSums) {
  using V = PieceDropRules::Verdict;
  // Three slots with different sums cover the cases: the one that matches the answer, another open
  // one, and one made unavailable by hand, with no piece placed on it.
  EmptyPiece* own = Slot(0);
  EmptyPiece* other = Slot(1);
  EmptyPiece* filled = Slot(2);
  filled->IsAvailable = false;
  int answer = own->Result;
  // The two slot pointers are the inputs to the verdict. The last field is the slot the drop
  // should report, which is null when there is nothing to point at, as over a filled sum. The
  // piece's own sum wins from either input, even when the other one names a different open slot.
  struct Case {
    const char* what;
    EmptyPiece* underPiece;
    EmptyPiece* underFinger;
    float angle;
    V verdict;
    EmptyPiece* slot;
  } cases[] = {
      {"upright over its own sum", own, nullptr, 0, V::kPlace, own},
      {"the finger on its own sum", other, own, 0, V::kPlace, own},
      {"turned over its own sum", own, nullptr, 90, V::kTurned, own},
      {"turned, the finger on its own sum", nullptr, own, 270, V::kTurned, own},
      {"on another open sum", nullptr, other, 0, V::kMissed, other},
      {"on a sum already filled", nullptr, filled, 0, V::kMissed, nullptr},
      {"beside the board", nullptr, nullptr, 0, V::kMissed, nullptr},
  };
  // The text of the case goes into the failure message, since the line number is the same for the
  // whole table.
  for (const Case& c : cases) {
    auto drop = PieceDropRules::Judge(c.underPiece, c.underFinger, answer, c.angle);
    EXPECT_EQ(drop.verdict, c.verdict) << c.what;
    EXPECT_EQ(drop.slot, c.slot) << c.what;
  }
  own->IsAvailable = false;  // its own sum taken by a twin: no longer a place for it
  EXPECT_EQ(PieceDropRules::Judge(own, nullptr, answer, 0).verdict, V::kMissed);
}

// A tap turns the piece by -90 degrees, so from 0 it passes 270, 180 and 90 and is back at 0 after
// four. The label must counter-turn by the same amount.
TEST_F(PieceTest, TapsTurnAQuarterTurnAndIgnoreTapsDuringATurn) {
  FilledPiece* p = Piece(0);
  Upright(p, 0);
  Vector2 at = ScreenOf(p->gameObject());
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Tap(at);
    // Longer than the 0.15 s turn, so the next tap finds the piece at rest and is not ignored.
    Seconds(0.3f);
    // Normalized because the raw angle may lie outside 0 to 360, where -90 and 270 are the same
    // turn.
    seen.push_back(engine::NormalizeAngle(p->transform().localRotationZ()));
    EXPECT_FLOAT_EQ(engine::NormalizeAngle(-p->textMesh->transform().localRotationZ()),
                    seen.back());
  }
  EXPECT_EQ(seen, (std::vector<float>{270, 180, 90, 0}));
  EXPECT_TRUE(Played(Sounds(), "spin_piece"));

  Tap(at);  // starts a turn of 0.15 s
  Tap(at);  // during it: ignored
  Seconds(0.3f);
  // One quarter turn from 0. Had the second tap counted, the piece would stand at 180.
  EXPECT_FLOAT_EQ(engine::NormalizeAngle(p->transform().localRotationZ()), 270);
}

TEST(PieceRulesTest, QuarterTurnCycleAndStartingTurns) {
  EXPECT_EQ(FilledPiece::NextQuarterTurn(0), 270);
  EXPECT_EQ(FilledPiece::NextQuarterTurn(270), 180);
  EXPECT_EQ(FilledPiece::NextQuarterTurn(180), 90);
  EXPECT_EQ(FilledPiece::NextQuarterTurn(90), 0);
  EXPECT_EQ(FilledPiece::NextQuarterTurn(45), 0);
  EXPECT_EQ(FilledPiece::NextQuarterTurn(269.9f), 0);  // only exact quarter turns cycle
  // Rolls 1 to 20 cover the range once, so one roll is worth 5 %. The angle divided by 90 is the
  // index: 270 counts in counts[3], where six rolls make 30 %.
  int counts[4] = {};
  for (int r = 1; r <= 20; ++r) counts[static_cast<int>(FilledPiece::StartingTurn(r)) / 90]++;
  EXPECT_EQ(counts[0], 4);  // 20 %
  EXPECT_EQ(counts[1], 5);  // 25 %
  EXPECT_EQ(counts[2], 5);  // 25 %
  EXPECT_EQ(counts[3], 6);  // 30 %
}

TEST_F(PieceTest, UprightMatchingPieceSnapsInOnceAndPaysACoin) {
  FilledPiece* p = Piece(5);
  Upright(p);
  // Only the difference matters, so the test does not depend on how many coins the player starts
  // with.
  int coinsBefore = gc->gameUIMenu->currentCoins;
  Drag(ScreenOf(p->gameObject()), Screen(Slot(5)->filledPiecePos), 12);
  EXPECT_TRUE(p->isPlacedCorrectly);
  EXPECT_FALSE(p->CanMove);
  EXPECT_FALSE(Slot(5)->IsAvailable);
  EXPECT_FALSE(Slot(5)->textMesh->visible);
  EXPECT_FALSE(p->textMesh->visible);
  // A fixed piece leaves its own sorting order for the shared one of fixed pieces, so that loose
  // pieces are no longer ordered against its old value.
  EXPECT_EQ(p->SortingOrder(), FilledPiece::fixedPieceSortingOrder);
  EXPECT_EQ(p->transform().position(), Slot(5)->filledPiecePos);
  EXPECT_EQ(gc->placedPieces, 1);
  EXPECT_EQ(gc->gameUIMenu->currentCoins, coinsBefore + 1);
  auto clips = Sounds();
  EXPECT_TRUE(Played(clips, "pick_up_piece"));
  EXPECT_TRUE(Played(clips, "place_piece"));

  // A fixed piece ignores everything after, and never calls back again.
  Drag(ScreenOf(p->gameObject()), {50, 50});
  // The tutorial's way of placing goes through the same fixing path as a drop. If it ran again for
  // a fixed piece, placedPieces would reach 2 and the board would count as finished one piece too
  // early.
  p->MoveForTutorial(Slot(5)->filledPiecePos, 0.1f, gc->emptyPieceLayer);
  Seconds(0.3f);
  EXPECT_EQ(p->transform().position(), Slot(5)->filledPiecePos);
  EXPECT_EQ(gc->placedPieces, 1);
}

// The right answer, only turned: back it goes with its own cue (sound, curved arrow, wiggle). Once
// home, a tap counts even while it still wiggles, and only a tap that turns the piece clears the
// arrow.
TEST_F(PieceTest, TurnedPieceOnItsOwnSlotGoesBackWithATurnCue) {
  FilledPiece* p = Piece(2);
  // The slot is right and only the angle is wrong, which the drop rules judge as turned and not as
  // missed. That verdict selects turn_hint instead of return_piece.
  Upright(p, 90);
  Vector3 start = p->transform().position();
  Drag(ScreenOf(p->gameObject()), Screen(Slot(2)->filledPiecePos));
  EXPECT_FALSE(p->isPlacedCorrectly);
  auto clips = Sounds();
  EXPECT_TRUE(Played(clips, "turn_hint"));
  EXPECT_FALSE(Played(clips, "return_piece"));
  // Looked up afresh at each use, because the cue is gone once it has faded and a stored pointer
  // would outlive it.
  auto hint = [&] { return p->textMesh->gameObject()->GetComponentInChildren<TurnHintCue>(); };
  ASSERT_NE(hint(), nullptr);
  // Steps frame by frame and stops on arrival, since the wiggle starts then and a fixed wait could
  // run past it. The limit of 300 frames keeps a piece that never gets home from hanging the test;
  // the distance check after the loop tells the two endings apart.
  for (int i = 0; i < 300 && Vector3::Distance(p->transform().position(), start) > 1e-4f; ++i)
    Frames(1);
  EXPECT_NEAR(Vector3::Distance(p->transform().position(), start), 0, 1e-4);
  EXPECT_TRUE(Slot(2)->IsAvailable);
  Frames(6);
  ASSERT_TRUE(p->isTweening);  // wiggling at home

  Tap(ScreenOf(Piece(7)->gameObject()));  // another piece turns; this arrow stays
  // Waits longer than a whole fade. If the tap on the other piece had started one, the arrow would
  // be gone by now.
  Seconds(TurnHintCue::kFadeSeconds + 0.1f);
  ASSERT_NE(hint(), nullptr);
  EXPECT_FALSE(hint()->fading);
  Tap(ScreenOf(p->gameObject()));
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(engine::NormalizeAngle(p->transform().localRotationZ()), 0);
  // The tap ended the wiggle as well as turning the piece from 90 to 0.
  EXPECT_FALSE(p->isTweening);
  Seconds(TurnHintCue::kFadeSeconds + 0.1f);
  EXPECT_EQ(hint(), nullptr);
}

// A drag that starts while the piece is still turning from a tap takes hold as soon as the turn
// ends, and the piece goes where the finger went.
TEST_F(PieceTest, ADragBegunDuringATurnWorksOnceTheTurnEnds) {
  FilledPiece* p = Piece(4);
  Upright(p, 90);
  Vector2 at = ScreenOf(p->gameObject());
  Tap(at);  // a 0.15 s turn to upright
  // Makes sure that the drag really begins during the turn; otherwise the test would pass as an
  // ordinary drag. From 90 the tap leads to 0, so the piece is upright by the time it is dropped
  // and can be placed.
  ASSERT_TRUE(p->isTweening);
  Drag(at, Screen(Slot(4)->filledPiecePos), 30);
  EXPECT_TRUE(p->isPlacedCorrectly);
  EXPECT_EQ(gc->placedPieces, 1);
}

// A drag lifts the piece and lights the open slot under it; a right drop sparkles.
TEST_F(PieceTest, DragLiftsAndLightsTheSlotUnderIt) {
  FilledPiece* p = Piece(4);
  Upright(p);
  Vector2 from = ScreenOf(p->gameObject()), to = Screen(Slot(4)->filledPiecePos);
  // The pointer events are queued by hand because Drag also releases the piece, and the checks
  // below need it while it is still held.
  engine::Input::QueuePointer(engine::Input::PointerPhase::kDown, from, 0, false);
  Frames(1);
  // Ten moves, one per frame, in tenths of the way. The last has the factor 1 and ends exactly on
  // the slot.
  for (int i = 1; i <= 10; ++i) {
    engine::Input::QueuePointer(engine::Input::PointerPhase::kMove,
                                from + (to - from) * (i / 10.0f), 0, false);
    Frames(1);
  }
  EXPECT_GT(p->transform().localScale().x, 1.0f);
  EXPECT_TRUE(p->shadow->enabled());
  EXPECT_TRUE(Slot(4)->IsLit());
  EXPECT_EQ(p->LitSlot(), Slot(4));
  // Exactly one slot is lit, so slots crossed on the way must have gone dark again.
  int lit = 0;
  for (int k = 0; k < 16; ++k) lit += Slot(k)->IsLit();
  EXPECT_EQ(lit, 1);
  engine::Input::QueuePointer(engine::Input::PointerPhase::kUp, to, 0, false);
  Frames(1);
  EXPECT_TRUE(p->isPlacedCorrectly);
  EXPECT_FALSE(Slot(4)->IsLit());
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 1.0f);
  EXPECT_FALSE(p->shadow->enabled());
  EXPECT_NE(engine::SceneManager::FindObjectOfType<SparkleBurst>(), nullptr);
  Seconds(1.0f);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<SparkleBurst>(), nullptr);  // cleans up
}

TEST_F(PieceTest, WrongSlotGoesBackButBesideTheBoardItStays) {
  FilledPiece* p = Piece(3);
  Upright(p);
  Vector3 start = p->transform().position();
  // Results on a board are distinct, so slot 9 cannot accept the answer of piece 3.
  Drag(ScreenOf(p->gameObject()), Screen(Slot(9)->filledPiecePos));  // another answer
  // The way back takes a tenth of a second per unit, so one second is enough for up to 10 units.
  Seconds(1.0f);
  EXPECT_NEAR(Vector3::Distance(p->transform().position(), start), 0, 1e-4);
  EXPECT_TRUE(Played(Sounds(), "return_piece"));

  // Beside the board, on screen, with room (the other pieces placed): it stays, and the next drag
  // starts from there.
  for (int j = 0; j < 16; ++j)
    if (j != 3) Piece(j)->MoveForTutorial(Slot(j)->filledPiecePos, 0.05f, gc->emptyPieceLayer);
  Seconds(0.2f);
  // Discards the cues of placing the other fifteen pieces, so the list taken after the drag holds
  // that drag's sounds only.
  Sounds();
  Vector2 beside = Screen({-5.9f, 0.0f, 0});
  Drag(ScreenOf(p->gameObject()), beside);
  auto clips = Sounds();
  EXPECT_TRUE(Played(clips, "not_snapping_piece"));
  EXPECT_FALSE(Played(clips, "return_piece"));
  Vector3 dropped = p->transform().position();
  // The resting place becomes the new start, the point to which a later rejected drop would bring
  // the piece back.
  EXPECT_EQ(p->startPosition, dropped);
  Seconds(0.5f);
  EXPECT_EQ(p->transform().position(), dropped);
}

TEST_F(PieceTest, OffScreenOrTopLeftCornerGoesBack) {
  FilledPiece* p = Piece(1);
  Vector3 start = p->transform().position();
  for (Vector2 target : {Vector2{30, 520}, Vector2{2, 2}}) {
    // The corner zone, then (by dragging far past the edge) off the screen.
    Vector2 from = ScreenOf(p->gameObject());
    // The second target only marks the off-screen case: its x is below 10, so it is swapped for a
    // point 200 pixels left of the edge. The first, with x = 30, is used as it stands.
    Vector2 to = target.x < 10 ? Vector2{-200, 100} : target;
    Drag(from, to);
    Seconds(2.0f);
    EXPECT_NEAR(Vector3::Distance(p->transform().position(), start), 0, 1e-3)
        << "to " << to.x << "," << to.y << " at " << p->transform().position().x << ","
        << p->transform().position().y << " start " << start.x << "," << start.y;
  }
}

// Five units take 0.5 s. At 0.35 s the piece is still on its way, and after another 0.2 s, 0.55 s
// in total, it has arrived.
TEST_F(PieceTest, ReturnTakesATenthOfTheDistanceAndBlocksInput) {
  FilledPiece* p = Piece(0);
  Upright(p, 90);
  Vector3 start = p->transform().position();
  // Drop it 5 units to the right on the board, over a slot with another answer.
  Vector3 drop = start + Vector3{5, 0, 0};
  Drag(ScreenOf(p->gameObject()), Screen(drop));
  ASSERT_TRUE(p->isTweening);
  Vector3 during = p->transform().position();
  Tap(ScreenOf(p->gameObject()));  // ignored while returning
  Seconds(0.35f);
  EXPECT_TRUE(p->isTweening);
  EXPECT_NE(p->transform().position(), during);
  Seconds(0.2f);
  EXPECT_FALSE(p->isTweening);
  EXPECT_NEAR(Vector3::Distance(p->transform().position(), start), 0, 1e-4);
  // Still 90. A tap accepted during the return would have turned the piece to 0.
  EXPECT_FLOAT_EQ(engine::NormalizeAngle(p->transform().localRotationZ()), 90);
}

// Fingers are told apart by their ids, 1 for the one that drags and 2 for the other. While both
// are down, moves of finger 1 must not move the piece; once finger 2 is up, the same drag goes on
// without a new press.
TEST_F(PieceTest, SecondFingerFreezesTheDraggedPiece) {
  engine::Input::multiTouchEnabled() = true;
  FilledPiece* p = Piece(0);
  Vector2 from = ScreenOf(p->gameObject());
  using P = engine::Input::PointerPhase;
  engine::Input::QueuePointer(P::kDown, from, 1, true);
  Frames(1);
  engine::Input::QueuePointer(P::kMove, from + Vector2{30, 0}, 1, true);
  Frames(1);
  Vector3 held = p->transform().position();
  engine::Input::QueuePointer(P::kDown, {800, 100}, 2, true);
  Frames(1);
  // Finger 1 is now 50 pixels further than when the held position was read, so a piece that still
  // followed it would show a difference.
  engine::Input::QueuePointer(P::kMove, from + Vector2{80, 0}, 1, true);
  Frames(1);
  EXPECT_EQ(p->transform().position(), held);
  engine::Input::QueuePointer(P::kUp, {800, 100}, 2, true);
  Frames(2);
  engine::Input::QueuePointer(P::kMove, from + Vector2{90, 0}, 1, true);
  Frames(1);
  EXPECT_GT(p->transform().position().x, held.x);
  engine::Input::QueuePointer(P::kUp, from + Vector2{90, 0}, 1, true);
  Frames(1);
}

// Pieces can be turned, so 6 and 9, or 66 and 99, could be mistaken for each other and are marked.
// 69 and 96 read the same upside down and need no mark. Three digits get the smaller size.
TEST(PieceLabelTest, SixAndNineStandOut) {
  struct Case {
    int result;
    bool marked;
    float size;
  };
  for (Case c :
       {Case{6, true, 6.5f}, Case{9, true, 6.5f}, Case{66, true, 6.5f}, Case{99, true, 6.5f},
        Case{69, false, 6.5f}, Case{96, false, 6.5f}, Case{100, false, 6.0f}}) {
    auto object = engine::GameObject::CreateDetached("Piece");
    auto* label = object->CreateChild("Label")->AddComponent<engine::TextMesh>();
    auto* piece = object->AddComponent<FilledPiece>();
    // The label must be set before Init, which writes the text and its style into it.
    piece->textMesh = label;
    piece->Init(nullptr, c.result, 25, 1, 2, nullptr, nullptr);
    EXPECT_EQ(label->bold, c.marked) << c.result;
    EXPECT_EQ(label->underline, c.marked) << c.result;
    EXPECT_FLOAT_EQ(label->fontSize, c.size) << c.result;
    EXPECT_EQ(label->text, std::to_string(c.result));
  }
}

}  // namespace
