// What a child must always be able to read on the board: every open sum whole, whatever is placed
// around it, and every loose piece wholly on screen with its label showing, wherever it is dropped.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/BoardSpace.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialPanel.h"
#include "tests/support/GameFixture.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

std::string Describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "]";
}

class BoardReadabilityTest : public testsupport::GameFixture {
 protected:
  GameController* Board(int seed, const std::string& mode = "kAddition",
                        const std::string& difficulty = "kEasy") {
    engine::Random::Seed(seed);
    PlayBoard(1, mode, difficulty);
    return engine::SceneManager::FindObjectOfType<GameController>();
  }

  // Places the pieces of the given slots through the real fixing path.
  void Place(GameController* gc, const std::set<int>& slots) {
    for (int j : slots)
      gc->filledPieces[j]->MoveForTutorial(gc->emptyPieces[j]->filledPiecePos, 0.05f,
                                           gc->emptyPieceLayer);
    Seconds(0.2f);
  }

  // Everything the main camera draws later than `text` whose bounds reach into it.
  std::vector<std::string> DrawnOver(const engine::TextMesh* text) {
    std::vector<std::string> over;
    Rect box = text->WorldBounds();
    for (auto* r : engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>()) {
      if (!r->sprite || r->sortingOrder <= text->sortingOrder) continue;
      if (r->WorldBounds().Overlaps(box)) over.push_back(r->gameObject()->name());
    }
    for (auto* t : engine::SceneManager::FindObjectsOfType<engine::TextMesh>()) {
      if (t == text || !t->visible || t->text.empty() || t->sortingOrder <= text->sortingOrder)
        continue;
      if (t->WorldBounds().Overlaps(box)) over.push_back(t->gameObject()->name() + " text");
    }
    return over;
  }

  void ExpectOpenSumsWhole(GameController* gc, const std::set<int>& placed,
                           const std::string& pattern) {
    for (int k = 0; k < 16; ++k) {
      if (placed.count(k)) continue;
      EmptyPiece* slot = gc->emptyPieces[k].Get();
      SCOPED_TRACE(pattern + ", " + slot->gameObject()->name() + " \"" + slot->textMesh->text +
                   "\"");
      EXPECT_TRUE(slot->textMesh->visible);
      Rect text = slot->textMesh->WorldBounds();
      Vector3 c = slot->transform().position();
      float half = 1.75f / 2;
      EXPECT_GE(text.x, c.x - half);
      EXPECT_LE(text.x + text.w, c.x + half);
      EXPECT_EQ(DrawnOver(slot->textMesh), std::vector<std::string>{}) << Describe(text);
    }
  }
};

// Every placement around every slot: a slot with all of its neighbours placed is the worst case
// (each placed neighbour reaches in on its own), and the two checkerboards are the patterns in
// which the misread sums were first seen.
TEST_F(BoardReadabilityTest, OpenSumsStayWholeWhateverIsPlacedAround) {
  std::vector<std::pair<std::string, std::set<int>>> patterns;
  for (int parity : {0, 1}) {
    std::set<int> checker;
    for (int k = 0; k < 16; ++k)
      if ((k / 4 + k % 4) % 2 == parity) checker.insert(k);
    patterns.push_back({"checkerboard " + std::to_string(parity), checker});
  }
  for (int open = 0; open < 16; ++open) {
    std::set<int> others;
    for (int k = 0; k < 16; ++k)
      if (k != open) others.insert(k);
    patterns.push_back({"all but slot " + std::to_string(open + 1), others});
  }
  for (const auto& [name, placed] : patterns) {
    GameController* gc = Board(5);
    Place(gc, placed);
    ExpectOpenSumsWhole(gc, placed, name);
  }
}

TEST_F(BoardReadabilityTest, OneSumSizePerBoardFittedToTheWidest) {
  for (const char* mode : {"kAddition", "kSubtraction", "kMultiplication", "kDivision"}) {
    GameController* gc = Board(3, mode, "kHard");
    float size = gc->emptyPieces[0]->textMesh->fontSize;
    float widest = 0;
    for (EmptyPiece* slot : engine::Alive(gc->emptyPieces)) {
      EXPECT_FLOAT_EQ(slot->textMesh->fontSize, size) << mode << " " << slot->textMesh->text;
      widest = std::max(widest, slot->textMesh->WorldBounds().w);
    }
    EXPECT_LE(widest, EmptyPiece::kMaxTextWidth + 1e-4f) << mode;
  }
}

// Loose pieces: wholly on screen, off the board, clear of the buttons, and no label hidden.
class LoosePiecesTest : public BoardReadabilityTest {
 protected:
  // The part of `top` that can draw over another piece: its cell and the knobs on its edges.
  static bool Hides(const FilledPiece* top, const FilledPiece* below) {
    if (top->SortingOrder() <= below->SortingOrder()) return false;
    Vector2 c = top->transform().position().xy();
    Rect label = below->labelBadge->WorldBounds();
    float k = top->transform().lossyScale().x;  // loose pieces may be drawn smaller than a slot
    float cell = boardspace::kCellHalf * k, reach = boardspace::kPieceReach * k,
          knob = boardspace::kKnobHalfWidth * k;
    for (Rect r : {Rect{c.x - cell, c.y - cell, 2 * cell, 2 * cell},
                   Rect{c.x - reach, c.y - knob, 2 * reach, 2 * knob},
                   Rect{c.x - knob, c.y - reach, 2 * knob, 2 * reach}})
      if (r.Overlaps(label)) return true;
    return false;
  }

  void ExpectAllLooseReadable(GameController* gc, const std::string& when) {
    SCOPED_TRACE(when);
    boardspace::Area area = gc->PlayArea();
    Rect screen = area.screen;
    std::vector<FilledPiece*> loose;
    for (FilledPiece* p : engine::Alive(gc->filledPieces))
      if (p->CanMove) loose.push_back(p);
    for (FilledPiece* p : loose) {
      SCOPED_TRACE(p->gameObject()->name() + " (" + std::to_string(p->Result) + ")");
      EXPECT_FALSE(p->isTweening);
      // The label the layout keeps clear must hold the real label and its badge.
      Rect text = p->textMesh->WorldBounds(), badge = p->labelBadge->WorldBounds();
      Vector2 c = p->transform().position().xy();
      EXPECT_LE(text.w, badge.w);
      float k = p->transform().lossyScale().x;
      EXPECT_FLOAT_EQ(k, area.pieceScale);
      EXPECT_LE(std::abs(badge.Center().x - c.x) + badge.w / 2,
                boardspace::kLabelHalf.x * k + 1e-3f);
      EXPECT_LE(std::abs(badge.Center().y - c.y) + badge.h / 2,
                boardspace::kLabelHalf.y * k + 1e-3f);
      float reach = boardspace::kSpriteHalf * k;
      Rect picture{c.x - reach, c.y - reach, 2 * reach, 2 * reach};
      EXPECT_GE(picture.x, screen.x - 1e-3f);
      EXPECT_GE(picture.y, screen.y - 1e-3f);
      EXPECT_LE(picture.x + picture.w, screen.x + screen.w + 1e-3f);
      EXPECT_LE(picture.y + picture.h, screen.y + screen.h + 1e-3f);
      EXPECT_FALSE(picture.Overlaps(area.board));
      for (const Rect& button : area.keepOut) EXPECT_FALSE(picture.Overlaps(button));
      for (FilledPiece* q : loose)
        EXPECT_FALSE(q != p && Hides(q, p)) << q->gameObject()->name() << " hides it";
    }
  }
};

// The window shapes the game allows: 16:9 at two sizes, the smallest window, 4:3, very wide and
// upright; on the first board the talking tutorial's flower, bubble and next button show over the
// loose pieces too.
TEST_F(LoosePiecesTest, StartingScatterFitsEveryScreenShape) {
  for (bool tutorial : {false, true}) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {960, 540}, {1280, 720}, {320, 180}, {1024, 768}, {2560, 1080}, {540, 960}}) {
      std::string when =
          std::to_string(w) + "x" + std::to_string(h) + (tutorial ? " tutorial" : "");
      engine::Camera::screenWidth() = w;
      engine::Camera::screenHeight() = h;
      TutorialPanel::canPlayTutorial() = tutorial;
      GameController* gc = Board(5);
      ASSERT_GE(gc->randomPositionTransforms.size(), 16u) << when;
      if (tutorial) {
        ASSERT_GE(gc->PlayArea().keepOut.size(), 6u) << when;
      }
      ExpectAllLooseReadable(gc, when);
    }
  }
}

// Whatever the window's shape, the backdrop and the tutorial's dimming cover all of the view (no
// flat bands); upright, the board takes most of the width with big slots (the first board's
// talking tutorial too), every button and loose piece stays big enough to touch. A window that
// changes shape mid-board is fitted again, its loose pieces dealt again to fit.
TEST_F(LoosePiecesTest, EveryShapeIsFilledAndAnUprightBoardUsesTheHeight) {
  auto check = [&](GameController* gc, int w, int h, const std::string& when) {
    SCOPED_TRACE(when);
    engine::Camera* cam = engine::Camera::main();
    boardspace::Area area = gc->PlayArea();
    auto covers = [&](const char* path) {
      auto* r = engine::SceneManager::FindByPath(path)->GetComponent<engine::SpriteRenderer>();
      Rect b = r->WorldBounds(), v = area.screen;
      EXPECT_TRUE(b.x <= v.x && b.y <= v.y && b.x + b.w >= v.x + v.w && b.y + b.h >= v.y + v.h)
          << path << " " << Describe(b) << " view " << Describe(v);
    };
    covers("Background");
    covers("TutorialVeil");
    auto pixels = [&](float units) { return units / cam->UnitsPerPixel(); };
    float slot = pixels(
        gc->emptyPieces[0]->gameObject()->GetComponent<engine::BoxCollider2D>()->WorldBounds().w);
    if (h >= 3 * w / 2) {  // a phone held upright
      EXPECT_GE(pixels(area.board.w), 0.8f * static_cast<float>(w));
      EXPECT_GE(slot, 100);
    }
    for (FilledPiece* p : engine::Alive(gc->filledPieces))
      EXPECT_GE(pixels(p->gameObject()->GetComponent<engine::BoxCollider2D>()->WorldBounds().w), 48)
          << p->gameObject()->name();
    for (engine::RectTransform* button : engine::Alive(gc->keepClearOf)) {
      Rect r = button->ScreenRect();
      EXPECT_GE(std::min(r.w, r.h), 48) << button->gameObject()->name();
    }
    ExpectAllLooseReadable(gc, when);
  };
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {960, 540}, {800, 600}, {540, 960}, {600, 800}, {1080, 1920}, {2560, 1080}}) {
    engine::Camera::screenWidth() = w;
    engine::Camera::screenHeight() = h;
    check(Board(5), w, h, std::to_string(w) + "x" + std::to_string(h));
  }
  // The first board's talking tutorial takes a row under the top buttons: the board keeps its
  // width all the same.
  TutorialPanel::canPlayTutorial() = true;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}}) {
    engine::Camera::screenWidth() = w;
    engine::Camera::screenHeight() = h;
    GameController* first = Board(5);
    ASSERT_GE(first->PlayArea().keepOut.size(), 6u);  // the tutorial's row is showing
    check(first, w, h, std::to_string(w) + "x" + std::to_string(h) + " tutorial");
  }
  TutorialPanel::canPlayTutorial() = false;
  // Turned upright with a piece placed, and back.
  engine::Camera::screenWidth() = 960;
  engine::Camera::screenHeight() = 540;
  GameController* gc = Board(5);
  Place(gc, {0});
  for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {960, 540}}) {
    engine::Camera::screenWidth() = w;
    engine::Camera::screenHeight() = h;
    Frames(2);
    check(gc, w, h, "turned to " + std::to_string(w) + "x" + std::to_string(h));
    EXPECT_TRUE(gc->filledPieces[0]->isPlacedCorrectly);
    EXPECT_FLOAT_EQ(gc->filledPieces[0]->transform().lossyScale().x, 1);
  }
}

// The reported drops and the awkward ones: onto another loose piece, two onto one spot, released
// outside the window or half outside it, onto a piece on its way back.
TEST_F(LoosePiecesTest, DroppedPiecesEndVisibleAndTheBoardCanBeFinished) {
  GameController* gc = Board(5);
  auto byResult = [&](int result) {
    for (FilledPiece* p : engine::Alive(gc->filledPieces))
      if (p->Result == result) return p;
    return static_cast<FilledPiece*>(nullptr);
  };
  FilledPiece* ten = byResult(10);
  FilledPiece* six = byResult(6);
  ASSERT_TRUE(ten && six);

  Drag(ScreenOf(ten->gameObject()), ScreenOf(six->gameObject()));
  Seconds(2);
  ExpectAllLooseReadable(gc, "10 dropped on 6");

  FilledPiece* a = gc->filledPieces[2].Get();
  FilledPiece* b = gc->filledPieces[9].Get();
  Vector2 spot{890, 300};
  Drag(ScreenOf(a->gameObject()), spot);
  Drag(ScreenOf(b->gameObject()), spot);
  Seconds(2);
  ExpectAllLooseReadable(gc, "two on one spot");

  Drag(ScreenOf(a->gameObject()), {-80, 300});  // outside: it goes back
  Seconds(2);
  ExpectAllLooseReadable(gc, "released outside");
  Drag(ScreenOf(a->gameObject()), {8, 200});  // half outside
  Seconds(2);
  ExpectAllLooseReadable(gc, "released half outside");

  // b flies back from the board; c is dropped where b is going.
  Vector2 bHome = ScreenOf(b->gameObject());
  Drag(bHome, ScreenOf(gc->emptyPieces[0]->gameObject()));
  FilledPiece* c = gc->filledPieces[12].Get();
  Drag(ScreenOf(c->gameObject()), bHome);
  Seconds(2);
  ExpectAllLooseReadable(gc, "dropped where a piece returns");

  for (size_t j = 0; j < gc->filledPieces.size(); ++j)
    gc->filledPieces[j]->MoveForTutorial(gc->emptyPieces[j]->filledPiecePos, 0.05f,
                                         gc->emptyPieceLayer);
  Seconds(0.3f);
  EXPECT_EQ(gc->placedPieces, 16);
}

// With room around, a piece dropped onto another one's number moves over just enough and stays
// near the drop, drawn on top; with room only far away it goes home.
TEST_F(LoosePiecesTest, DroppedOnANumberItMovesOverJustEnough) {
  GameController* gc = Board(5);
  Place(gc, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  FilledPiece* a = gc->filledPieces[12].Get();
  FilledPiece* b = gc->filledPieces[13].Get();
  Vector3 home = a->transform().position();
  Vector2 onB = ScreenOf(b->gameObject());
  Drag(ScreenOf(a->gameObject()), onB);
  Seconds(1);
  Vector3 drop = engine::Camera::main()->ScreenToWorldPoint({onB.x, onB.y, 10});
  float moved =
      Vector2(a->transform().position().x - drop.x, a->transform().position().y - drop.y).Length();
  EXPECT_GT(moved, 0.1f);
  EXPECT_LE(moved, FilledPiece::kNudgeDistance);
  EXPECT_GT(Vector3::Distance(a->transform().position(), home), 0.5f);
  EXPECT_GT(a->SortingOrder(), b->SortingOrder());
  ExpectAllLooseReadable(gc, "moved over");
}

}  // namespace
