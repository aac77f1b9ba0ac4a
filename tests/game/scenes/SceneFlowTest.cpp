/*
 * Plays the game from menu to board and back through its own buttons, touches and back key, and
 * checks which scene and round each switch ends in and when coins reach storage. The tests load a
 * starting scene or board, act through the helpers below, and then run frames until SceneSwitcher
 * reports no switch. That wait matters because a press only starts the switch: the incoming round
 * is set at once, while the new scene becomes active frames later.
 */
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/QuitPanels.h"
#include "game/menus/ProblemSelectMenu.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

using QV::Utils;

namespace {

class SceneFlowTest : public testsupport::GameFixture {
 protected:
  std::string Active() { return engine::SceneManager::ActiveScene()->name(); }
  // Null when no active, enabled button carries the action, so one on a hidden panel does not
  // count. Callers must check the result.
  engine::Button* ButtonFor(const std::string& action) {
    for (auto* b : engine::SceneManager::FindObjectsOfType<engine::Button>())
      if (b->action == action && b->isActiveAndEnabled()) return b;
    return nullptr;
  }
  // Taps the middle of the button's screen rectangle instead of calling its handler, so the touch
  // has to find the button as a finger would. A failed ASSERT here leaves only this helper; the
  // calling test runs on and fails at its own later checks.
  void Press(const std::string& action) {
    engine::Button* b = ButtonFor(action);
    ASSERT_NE(b, nullptr) << action;
    Tap(b->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  }
  // Runs frames until no switch is running; the number of frames it took.
  int FinishSwitch(int limit = 600) {
    // The limit keeps a switch that never ends from hanging the test. It then returns 600, and the
    // caller's checks on the scene or the frame count have to catch it.
    int n = 0;
    while (SceneSwitcher::IsSwitching() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  GameController* Board() { return engine::SceneManager::FindObjectOfType<GameController>(); }
  // Sends piece j to slot j without a drag. The count must not exceed either list, because the
  // indexes are not checked.
  void PlaceAll(int count) {
    auto* gc = Board();
    for (int j = 0; j < count; ++j)
      gc->filledPieces[j]->MoveForTutorial(gc->emptyPieces[j]->filledPiecePos, 0.05f,
                                           gc->emptyPieceLayer);
    // Twice the 0.05 s each move takes, so the pieces have landed before the caller looks at coins
    // or the picture.
    Seconds(0.1f);
  }
};

TEST_F(SceneFlowTest, OperationLevelBoardAndBackAgain) {
  LoadNow(QV::scenes::kProblemSelect, QV::Round{.puzzle = 5});  // as a puzzle button hands it
  Frames(1);
  Press("OnMultPressed");
  ASSERT_TRUE(SceneSwitcher::IncomingRound());
  // Read before the switch finishes: the operation is already in the round on its way to the next
  // scene.
  EXPECT_EQ(SceneSwitcher::IncomingRound()->mode, QV::GameMode::kMultiplication);
  FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kDifficultySelection);
  Press("OnBackPressed");
  FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kProblemSelect);
  EXPECT_EQ(QV::ActiveRound().mode, QV::GameMode::kMultiplication);  // still chosen
  Press("OnDivisionPressed");
  FinishSwitch();
  Press("OnHardPressed");
  FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kGamePlay);
  Frames(2);
  // Puzzle 5 was given only to the first LoadNow, so it has to survive the trip to the level menu
  // and back. Division, chosen second, replaces the multiplication chosen first.
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->round(),
            (QV::Round{5, -1, QV::GameMode::kDivision, QV::DifficultyLevel::kHard}));
  EXPECT_EQ(Board()->maxPieces, 16);
}

TEST_F(SceneFlowTest, SwitchTakesTheFadesAndTwoQuarterSecondsAndDropsDoubleRequests) {
  LoadNow(QV::scenes::kProblemSelect);
  Frames(1);
  SceneSwitcher::LoadScene(QV::scenes::kDifficultySelection);
  SceneSwitcher::LoadScene(QV::scenes::kGamePlay);  // same frame: dropped
  EXPECT_TRUE(SceneSwitcher::IsSwitching());
  // With 1.1 s at 60 frames a second, 66 frames are expected and 65 to 70 accepted. A second
  // switch run after the first would go far past the upper bound.
  int frames = FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kDifficultySelection);
  // Fade in 0.3 s, 0.25 s, 0.25 s, fade out 0.3 s, plus a couple of frames.
  EXPECT_GE(frames, static_cast<int>(1.1f * 60) - 1);
  EXPECT_LE(frames, static_cast<int>(1.1f * 60) + 4);
  SceneSwitcher::LoadScene(QV::scenes::kProblemSelect);  // accepted again
  EXPECT_TRUE(SceneSwitcher::IsSwitching());
  FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kProblemSelect);
}

TEST_F(SceneFlowTest, UnknownSceneFadesBackAndTheNextRequestWorks) {
  LoadNow(QV::scenes::kProblemSelect);
  Frames(1);
  // Taking the lines also empties the log, so the count below sees only what this request wrote.
  engine::TakeLogLines();
  SceneSwitcher::LoadScene("NoSuchScene");
  int frames = FinishSwitch();
  // A full switch takes about 66 frames, so fewer than 60 means the fade turned back early.
  EXPECT_LT(frames, 60);  // never stuck behind the fade
  EXPECT_EQ(Active(), QV::scenes::kProblemSelect);
  auto lines = engine::TakeLogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.find("NoSuchScene") != std::string::npos; }),
            1);
  SceneSwitcher::LoadScene(QV::scenes::kDifficultySelection);
  FinishSwitch();
  EXPECT_EQ(Active(), QV::scenes::kDifficultySelection);
}

TEST_F(SceneFlowTest, LeavingEarlyThroughTheConfirmationSavesTheCoins) {
  engine::Prefs::SetInt("CoinsKey", 10);
  PlayBoard(6, "kAddition", "kMedium");
  PlaceAll(5);
  // One coin for each piece on top of the stored balance: 10 + 5 = 15. The menu holds this total
  // until the player leaves.
  EXPECT_EQ(Board()->gameUIMenu->currentCoins, 15);
  EXPECT_EQ(Utils::GetCoins(), 10);  // nothing saved while playing
  PressBack();
  PressBack();  // the open confirmation takes this one: no second panel
  EXPECT_LE(engine::SceneManager::FindObjectsOfType<GamePlayQuitPanel>().size(), 1u);
  // Gives the panel time to close; a press that comes sooner could still meet the old one.
  Seconds(0.5f);
  PressBack();  // opens again after the close
  Seconds(0.4f);
  auto panels = engine::SceneManager::FindObjectsOfType<GamePlayQuitPanel>();
  ASSERT_EQ(panels.size(), 1u);
  Press("OnQuitPressed");
  // Checked before the switch ends, so the coins are stored by the press itself and do not depend
  // on the next scene loading.
  EXPECT_EQ(Utils::GetCoins(), 15);
  EXPECT_TRUE(SceneSwitcher::IsSwitching());
  FinishSwitch();  // the gallery is not in this build yet: the fade lifts again
}

TEST_F(SceneFlowTest, FinishedPictureThenATouchLeavesAtOnce) {
  PlayBoard(8, "kAddition", "kEasy");
  auto* gc = Board();
  PlaceAll(16);
  // The sixteenth piece completes the board and starts the picture's animation, which the tap
  // below interrupts.
  EXPECT_TRUE(gc->completePuzzle->isAnimating);
  EXPECT_EQ(gc->gameUIMenu->currentCoins, 16);
  Seconds(0.1f);
  Tap({480, 270});  // 0.2 s after the last piece
  EXPECT_EQ(Utils::GetCoins(), 16);
  EXPECT_TRUE(SceneSwitcher::IsSwitching());
  Seconds(0.5f);
  // Leaving cancelled the frame's hiding.
  EXPECT_TRUE(gc->puzzlesPiecesBackgroundTransform->parent()->activeSelf());
}

TEST_F(SceneFlowTest, BackgroundColoursCycle) {
  PlayBoard(8, "kAddition", "kEasy");
  GameUIMenu* menu = Board()->gameUIMenu.Get();
  // Three known colours fix the length of the cycle: from index 0, four presses give 1, 2, back to
  // 0, then 1.
  menu->backgroundColors = {engine::Color::Rgb(255, 0, 0), engine::Color::Rgb(0, 255, 0),
                            engine::Color::Rgb(0, 0, 255)};
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Press("OnChangeBackgroundPressed");
    seen.push_back(menu->currentBackgroundIndex);
    EXPECT_EQ(menu->backgroundImage->color, menu->backgroundColors[seen.back()]);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace
