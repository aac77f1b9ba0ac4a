/*
 * Feeds link strings to the running game and checks which puzzle, operation, difficulty and scene
 * come out. The fixture starts in the puzzle gallery with a known selection in the static fields
 * of Utils. Each test delivers links, lets frames run, and then reads those fields and the active
 * scene's name. An accepted puzzle link replaces the whole selection and leads to the board, while
 * a rejected one must leave the selection and the scene as they were.
 */
#include "game/services/DynamicLinksHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/DeepLinks.h"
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
    // No puzzle link in these tests names puzzle 3, so a number taken from a link can be told from
    // one left over.
    Utils::PuzzleNumber = 3;
    Utils::Mode = QV::GameMode::kAddition;
    Utils::Difficulty = QV::DifficultyLevel::kEasy;
  }
  // One frame is enough for the selection to be updated; the scene change takes longer, so tests
  // that check the scene run more time first.
  void Receive(const std::string& link) {
    engine::DeepLinks::Deliver(link);
    Frames(1);
  }
  std::string Scene() { return engine::SceneManager::ActiveScene()->name(); }
};

TEST_F(DeepLinkTest, APuzzleLinkOpensItsBoard) {
  // Member names match in any letter case, and plain numbers counted from 0 work too: in
  // "puzzle2-3-1" the 3 is kDivision and the 1 is kMedium.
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
    // Set again for each link, so the -1 expected below shows that the link itself cleared the
    // daily bonus.
    Utils::DailyBonusPuzzleNumber = 5;
    Receive(c.link);
    EXPECT_EQ(Utils::PuzzleNumber, c.puzzle) << c.link;
    EXPECT_EQ(Utils::Mode, c.mode) << c.link;
    EXPECT_EQ(Utils::Difficulty, c.level) << c.link;
    EXPECT_EQ(Utils::DailyBonusPuzzleNumber, -1);
    Seconds(2);
    EXPECT_EQ(Scene(), QV::scenes::kGamePlay) << c.link;
    LoadNow(QV::scenes::kPuzzleSelect);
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
    // Nothing is reset between links, so the starting selection must survive the whole list.
    Receive(link);
    Seconds(1);
    EXPECT_EQ(Utils::PuzzleNumber, 3) << link;
    EXPECT_EQ(Utils::Mode, QV::GameMode::kAddition) << link;
    EXPECT_EQ(Utils::Difficulty, QV::DifficultyLevel::kEasy) << link;
    EXPECT_EQ(Scene(), QV::scenes::kPuzzleSelect) << link;
  }
  // The "a=" prefix comes on top of the limit, which makes this link two bytes too long.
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

}  // namespace
