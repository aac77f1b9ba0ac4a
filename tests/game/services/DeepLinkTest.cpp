#include "game/scenes/DynamicLinksHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/DeepLinks.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/GameController.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/menus/PuzzleSelectScene.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

namespace {

using QV::Utils;

class DeepLinkTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow(QV::scenes::kPuzzleSelect);
    Frames(2);
    DynamicLinksHandler::Initialize();
  }
  void Receive(const std::string& link) {
    engine::DeepLinks::Deliver(link);
    Frames(1);
  }
  std::string Scene() { return engine::SceneManager::ActiveScene()->name(); }
  int FinishSwitch() {
    int n = 0;
    while (SceneSwitcher::IsSwitching() && n++ < 600) Frames(1);
    return n;
  }
  engine::Button* ButtonFor(const std::string& action) {
    for (auto* b : engine::SceneManager::FindObjectsOfType<engine::Button>())
      if (b->action == action && b->isActiveAndEnabled()) return b;
    return nullptr;
  }
};

TEST_F(DeepLinkTest, APuzzleLinkOpensItsBoard) {
  struct Case {
    const char* link;
    int puzzle;
    QV::GameMode mode;
    QV::DifficultyLevel level;
  } cases[] = {
      {"numbloom://open?link=puzzle7-kSubtraction-kHard", 7, QV::GameMode::kSubtraction,
       QV::DifficultyLevel::kHard},
      {"numbloom://open?link=puzzle12-KADDITION-keasy", 12, QV::GameMode::kAddition,
       QV::DifficultyLevel::kEasy},
      {"x=puzzle2-3-1", 2, QV::GameMode::kDivision, QV::DifficultyLevel::kMedium},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // A gallery that was handed a daily-bonus round: a link still opens a normal puzzle.
    LoadNow(QV::scenes::kPuzzleSelect, QV::Round{3, 5});
    Frames(2);
    Receive(c.link);
    const QV::Round expected{c.puzzle, -1, c.mode, c.level};
    EXPECT_EQ(SceneSwitcher::IncomingRound(), expected);
    FinishSwitch();
    EXPECT_EQ(Scene(), QV::scenes::kGamePlay);
    Frames(2);
    auto* board = engine::SceneManager::FindObjectOfType<GameController>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->round(), expected);
  }
  bool logged = false;
  for (auto& l : engine::TakeLogLines()) logged |= l == "Received dynamic link x=puzzle2-3-1";
  EXPECT_TRUE(logged);
}

TEST_F(DeepLinkTest, MalformedLinksChangeNothing) {
  for (const char* link : {
           "numbloom://open?link=puzzle7-subtraction-hard",  // no member names
           "numbloom://open?link=puzzle7-kAddition",         // two parts
           "numbloom://open/puzzle7-kAddition-kEasy",        // no "="
           "numbloom://open?link=puzzleX-kAddition-kEasy",
           "numbloom://open?link=puzzle-kAddition-kEasy",
           "numbloom://open?link=puzzle0-kAddition-kEasy",    // no puzzle 0
           "numbloom://open?link=puzzle103-kAddition-kEasy",  // nor 103
           "numbloom://open?link=puzzle30-kAddition-kEasy",   // art not downloaded
           "numbloom://open?link=puzzle7-4-0",                // no fifth operation
           "numbloom://open?link=puzzle7-kAddition-3",        // no fourth level
           "numbloom://open?link=puzzle7-kAddition-kEasy ",   // trailing space
           "numbloom://open?link=somethingelse",
       }) {
    EXPECT_FALSE(DynamicLinksHandler::ReadLink(link)) << link;
    Receive(link);
    EXPECT_FALSE(SceneSwitcher::IsSwitching()) << link;
    Seconds(1);
    EXPECT_EQ(Scene(), QV::scenes::kPuzzleSelect) << link;
  }
  Receive("a=" + std::string(engine::DeepLinks::kMaxLinkBytes, 'p'));
  bool logged = false;
  for (auto& l : engine::TakeLogLines()) logged |= l == "Link longer than 2 KiB ignored";
  EXPECT_TRUE(logged);
}

TEST_F(DeepLinkTest, TheGalleryLinkGoesThereUnlessItShowsAlready) {
  Receive("numbloom://open?link=puzzleselectmenu");
  EXPECT_FALSE(SceneSwitcher::IsSwitching());
  LoadNow(QV::scenes::kProblemSelect);
  Receive("numbloom://open?link=puzzleselectmenu");
  Seconds(2);
  EXPECT_EQ(Scene(), QV::scenes::kPuzzleSelect);
}

// The child taps puzzle 2; links arrive while that switch fades; the child then picks an
// operation and a level. Neither round borrows from the other: the operation menu gets puzzle 2,
// the last link opens once the switch is over, and its board plays exactly what the link said.
TEST_F(DeepLinkTest, ALinkDuringASwitchWaitsForItAndNeverChangesTheRoundOnItsWay) {
  auto* gallery = engine::SceneManager::FindObjectOfType<PuzzleSelectScene>();
  ASSERT_TRUE(gallery);
  Seconds(1);  // the gallery's buttons come alive
  gallery->GetTargetButton(2, false)->OnPressed();
  ASSERT_TRUE(SceneSwitcher::IsSwitching());
  Receive("numbloom://open?link=puzzle9-kMultiplication-kMedium");
  Receive("numbloom://open?link=puzzle7-kSubtraction-kHard");  // replaces the first
  Frames(2);
  EXPECT_EQ(SceneSwitcher::IncomingRound(), QV::Round{2});
  FinishSwitch();
  EXPECT_EQ(Scene(), QV::scenes::kProblemSelect);
  EXPECT_EQ(QV::ActiveRound(), QV::Round{2});
  // The link has started its own switch: the child's choice is refused with it.
  Frames(1);
  EXPECT_EQ(SceneSwitcher::IncomingRound(),
            (QV::Round{7, -1, QV::GameMode::kSubtraction, QV::DifficultyLevel::kHard}));
  if (engine::Button* plus = ButtonFor("OnPlusPressed")) plus->Click();
  FinishSwitch();
  if (engine::Button* easy = ButtonFor("OnEasyPressed")) easy->Click();
  FinishSwitch();
  EXPECT_EQ(Scene(), QV::scenes::kGamePlay);
  Frames(2);
  auto* board = engine::SceneManager::FindObjectOfType<GameController>();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->round(),
            (QV::Round{7, -1, QV::GameMode::kSubtraction, QV::DifficultyLevel::kHard}));
  EXPECT_EQ(board->picturePath, "Completed Puzzles/Completed Puzzle 7");
  for (auto* slot : engine::Alive(board->emptyPieces))
    EXPECT_EQ(slot->mode, QV::GameMode::kSubtraction);
  // Nothing else was waiting.
  Seconds(3);
  EXPECT_EQ(Scene(), QV::scenes::kGamePlay);
}

}  // namespace
