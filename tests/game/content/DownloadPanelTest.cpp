/*
 * Follows the panel that offers missing puzzle pictures, from the press that opens it to the scene
 * that comes after the download. The fixture loads the gallery, waits for the remote values and
 * lets the buttons settle, and then each test puts its own download address in place. Successful
 * downloads read a bundle from a temporary folder through a file address, so no server is needed.
 * The tests call the handlers directly and run frames between steps, since the download, the panel
 * and the scene change progress only with frames.
 */
#include "game/menus/DownloadPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/NativeAlerts.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Graphic.h"
#include "game/content/AssetBundleManager.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/Utils.h"
#include "tests/support/BundleBuilder.h"
#include "tests/support/GameFixture.h"

namespace {

class DownloadPanelTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow("PuzzleSelectScene");
    Frames(2);
    // The gallery starts the services; let the remote values land before a test sets its own.
    engine::RemoteConfig::WaitForFetch();
    Frames(60);  // the buttons take touches once the gallery has settled
  }
  // Presses the gallery button of the given puzzle, leaving out the daily bonus button that may
  // carry the same number. The result is null if no panel came up, so callers assert it before
  // use.
  DownloadPanel* OpenPanelFor(int puzzle) {
    for (auto* b : engine::SceneManager::FindObjectsOfType<PuzzleSelectButton>(true))
      if (b->PuzzleNumber() == puzzle && !b->IsDailyBonusPuzzle()) b->OnPressed();
    Frames(30);  // slid in
    return engine::SceneManager::FindObjectOfType<DownloadPanel>();
  }
};

TEST_F(DownloadPanelTest, ProgressReadsWholePercentsCutTowardZero) {
  DownloadPanel* panel = OpenPanelFor(30);
  ASSERT_TRUE(panel);
  DownloadProgress* progress = panel->downloadProgress.Get();
  progress->Show();
  // 0.376 reads 37%, where rounding would give 38%, and 0.999 stays at 99%, so 100% appears only
  // when the download is complete. The bar itself keeps the exact fraction.
  for (auto [p, text] : {std::pair{0.376f, "37%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.999f, "99%"}}) {
    progress->UpdateProgess(p);
    EXPECT_EQ(progress->progressText->text, text);
    EXPECT_FLOAT_EQ(progress->filledImage->fillAmount, p);
  }
}

// The panel asks; once the pictures are here the puzzle that asked opens by itself. The close
// cross stays while the bar runs.
TEST_F(DownloadPanelTest, MissingArtOffersTheDownloadAndThenOpensThePuzzleThatAsked) {
  // The folder has to outlive the download, which reads the bundle from it during the frames
  // below.
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "art.zip", testsupport::MakeBundle({"Completed Puzzle 30"}));
  RemoteConfigManager::AssetBundleDownloadURL() = "file://" + (dir.path() / "art.zip").string();
  DownloadPanel* panel = OpenPanelFor(30);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->gameObject()->Find("Panel/Title")->GetComponent<engine::Text>()->text,
            "Get the pictures?");
  EXPECT_FALSE(panel->downloadProgress->gameObject()->activeSelf());
  panel->OnDownloadPressed();
  // No frame has run since the press: the bar and the hidden button change within the call itself.
  EXPECT_TRUE(panel->downloadProgress->gameObject()->activeSelf());
  EXPECT_FALSE(panel->gameObject()->Find("Panel/DownloadButton")->activeSelf());
  EXPECT_TRUE(panel->gameObject()->Find("Panel/CloseButton")->activeSelf());
  auto events = engine::Analytics::TakeRecorded();
  // The press must be the only event recorded up to this point.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "DownloadedAllPuzzles");
  Frames(60);
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<DownloadPanel>());  // closed itself
  // The round is already chosen while the switch to the next scene is still under way; the scene
  // itself is checked 90 frames later.
  ASSERT_TRUE(SceneSwitcher::IncomingRound());
  EXPECT_EQ(SceneSwitcher::IncomingRound()->puzzle, 30);
  Frames(90);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "ProblemSelectScene");
}

// A link to a board whose pictures are missing offers them, then opens that very board.
TEST_F(DownloadPanelTest, ALinkToAPuzzleWithoutItsPicturesOffersTheDownloadFirst) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "art.zip", testsupport::MakeBundle({"Completed Puzzle 31"}));
  RemoteConfigManager::AssetBundleDownloadURL() = "file://" + (dir.path() / "art.zip").string();
  // The link names the board, the mode and the difficulty, and all three have to survive the wait
  // for the download.
  DynamicLinksHandler::ProcessDynamicLink("puzzle31-kSubtraction-kHard");
  Frames(30);
  auto* panel = engine::SceneManager::FindObjectOfType<DownloadPanel>();
  ASSERT_TRUE(panel);
  // The link must not leave the gallery while the pictures are missing.
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "PuzzleSelectScene");
  panel->OnDownloadPressed();
  Frames(150);
  // With mode and difficulty already known, this goes straight to the game, whereas a press in the
  // gallery leads to ProblemSelectScene.
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "GamePlayScene");
  QV::Round round = QV::ActiveRound();
  EXPECT_EQ(round.puzzle, 31);
  EXPECT_EQ(round.mode, QV::GameMode::kSubtraction);
  EXPECT_EQ(round.difficulty, QV::DifficultyLevel::kHard);
}

TEST_F(DownloadPanelTest, AFailedDownloadOffersItAgainAndARetryNotifiesOnce) {
  // Without an address the download fails by itself, so no server or network takes part.
  RemoteConfigManager::AssetBundleDownloadURL().reset();  // the remote values are not in yet
  DownloadPanel* panel = OpenPanelFor(30);
  ASSERT_TRUE(panel);
  int failures = 0;
  auto count = AssetBundleManager::OnAssetBundleDownloadingFailed().Subscribe([&] { ++failures; });
  for (int attempt = 1; attempt <= 2; ++attempt) {
    panel->OnDownloadPressed();
    Frames(3);
    // One failure per attempt: a listener notified twice would put the count ahead of the attempt
    // number.
    EXPECT_EQ(failures, attempt);
    EXPECT_FALSE(panel->downloadProgress->gameObject()->activeSelf());
    // Whatever the press had hidden must be back, or the player could not try again.
    for (auto* item : engine::Alive(panel->interactableItems)) EXPECT_TRUE(item->activeSelf());
  }
  // A panel that subscribed anew on each press would bring the count to 3 after the retry.
  EXPECT_EQ(AssetBundleManager::OnAssetBundleDownloadingFailed().SubscriberCount(),
            2u);  // panel + test
  // The alerts are left untaken during the loop, so this counts one for each of the two attempts.
  EXPECT_EQ(engine::NativeAlerts::Take().size(), 2u);
}

}  // namespace
