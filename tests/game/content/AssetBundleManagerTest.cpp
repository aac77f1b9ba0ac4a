/*
 * Exercises the download, saving and opening of an art bundle through the manager's events, its
 * log lines, its alerts and the file it leaves on disk. Most tests fetch from a local HTTP server
 * whose paths select a behaviour, while two replace the request itself with scripted progress.
 * Game time advances only when a test runs frames, whereas the server answers in real time, so the
 * waiting loops have to keep both clocks in step. A Listener is created before the start of a
 * download when the test needs to see its first progress value.
 */
#include "game/content/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/services/NativeAlerts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/content/PuzzleArt.h"
#include "game/ui/AlertPanel.h"
#include "tests/support/BundleBuilder.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using testsupport::ReadFile;

// The manager's three events, as a listener sees them.
struct Listener {
  // The counters are declared ahead of the subscriptions so that they are initialised before any
  // callback can write to them. The callbacks capture this, so a Listener must not be copied or
  // moved.
  std::vector<float> progress;
  int loaded = 0, failed = 0;
  engine::Subscription a = AssetBundleManager::OnDownloadingValueChange().Subscribe(
      [this](float p) { progress.push_back(p); });
  engine::Subscription b =
      AssetBundleManager::OnAssetBundleLoaded().Subscribe([this] { ++loaded; });
  engine::Subscription c =
      AssetBundleManager::OnAssetBundleDownloadingFailed().Subscribe([this] { ++failed; });
};

class AssetBundleManagerTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow("PuzzleSelectScene");
    // Throws away alerts recorded during set-up, because ExpectFailureAlert demands exactly one.
    engine::NativeAlerts::Take();
  }
  AssetBundleManager* Manager() { return AssetBundleManager::Instance(); }
  // Frames until the download ends, with a little real time for the server to answer.
  void RunDownload(const Listener& l, float maxGameSeconds = 30) {
    // Two limits apply: 60 frames per game second (1800 by default) and 20 seconds of real time.
    // Reaching either one returns without reporting a failure, so callers have to check the events
    // themselves.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < maxGameSeconds * 60 && Manager()->isAlreadyDownloading; ++i) {
      Frames(1);
      // Two equal readings in a row mean nothing new has arrived. Without the sleep, 600 quick
      // frames would use up the ten-second timeout before the server thread had its turn.
      if (l.progress.size() > 1 && l.progress.back() == l.progress[l.progress.size() - 2])
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (std::chrono::steady_clock::now() > until) break;
    }
  }
  void ExpectFailureAlert() {
    // Taking the alerts also empties the record, so the next call counts only newer ones. A failed
    // ASSERT leaves just this helper and the test goes on.
    auto alerts = engine::NativeAlerts::Take();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Please check your internet connection.");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(alerts[0].tag, AssetBundleManager::DOWNLOAD_FAILED_DIALOGUE_TAG);
  }
  // Reads the log destructively: after one call, a second sees only lines written since. Matching
  // the start of a line lets callers leave out error text that varies.
  bool LogHas(const std::string& prefix) {
    for (auto& line : engine::TakeLogLines())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

TEST_F(AssetBundleManagerTest, FirstStartWithoutASavedFileHasNoBundle) {
  Manager()->Initialize();
  EXPECT_FALSE(Manager()->bundle);
  // With no file saved there is nothing to open, so lookups come back empty instead of failing,
  // and only the built-in puzzles count as available.
  EXPECT_FALSE(AssetBundleManager::GetSprite("Completed Puzzle 30"));
  EXPECT_FALSE(PuzzleArt::IsAvailable(30));
  EXPECT_TRUE(PuzzleArt::IsAvailable(1));  // built in
  EXPECT_EQ(Manager()->gameObject()->name(), "AssetBundleManager");
  EXPECT_TRUE(Manager()->gameObject()->persistent());
}

TEST_F(AssetBundleManagerTest, DownloadSavesOpensAndServesTheBoardArt) {
  std::vector<std::string> names{"Completed Puzzle 30"};
  // A board needs its picture and all 16 pieces, 17 names in total; LoadPieces is checked against
  // the same 16 below.
  for (int k = 1; k <= 16; ++k) names.push_back("Puzzle-30-Piece-" + std::to_string(k));
  std::string zip = testsupport::MakeBundle(names);
  testsupport::LocalHttpServer server(zip);
  Listener l;
  Manager()->DownloadAssetBundle(server.Url("/ok"));
  RunDownload(l);
  EXPECT_EQ(l.loaded, 1);
  EXPECT_EQ(l.failed, 0);
  ASSERT_GE(l.progress.size(), 2u);
  // A started download reports 0 before anything has arrived; the test of a second request relies
  // on this to recognise a fresh start.
  EXPECT_EQ(l.progress.front(), 0.0f);
  EXPECT_EQ(l.progress.back(), 1.0f);
  EXPECT_TRUE(LogHas("AssetBundle is downloaded"));
  // The saved file is compared byte for byte with what the server sent.
  EXPECT_EQ(ReadFile(AssetBundleManager::SavedFilePath()), zip);
  EXPECT_TRUE(PuzzleArt::IsAvailable(30));
  EXPECT_TRUE(PuzzleArt::LoadPicture(30, false));
  EXPECT_EQ(PuzzleArt::LoadPieces(30, false).size(), 16u);
  EXPECT_FALSE(Manager()->isAlreadyDownloading);

  // The next run opens the saved copy.
  NextRun();
  LoadNow("PuzzleSelectScene");
  // The file is already on disk here, but nothing is served from it until Initialize opens it.
  EXPECT_FALSE(PuzzleArt::IsAvailable(30));
  Manager()->Initialize();
  EXPECT_TRUE(PuzzleArt::IsAvailable(30));
}

TEST_F(AssetBundleManagerTest, ADownloadWhileABundleIsOpenKeepsTheOpenOne) {
  // The file has to exist before Initialize, which is what opens it.
  testsupport::WriteFile(AssetBundleManager::SavedFilePath(),
                         testsupport::MakeBundle({"Completed Puzzle 30"}));
  Manager()->Initialize();
  std::string newer = testsupport::MakeBundle({"Completed Puzzle 31"});
  testsupport::LocalHttpServer server(newer);
  Listener l;
  Manager()->DownloadAssetBundle(server.Url("/ok"));
  RunDownload(l);
  EXPECT_EQ(l.loaded, 1);
  // The download counts as loaded and replaces the file, yet sprites still come from the bundle
  // opened earlier. Picture 31 is therefore on disk but cannot be found.
  EXPECT_EQ(ReadFile(AssetBundleManager::SavedFilePath()), newer);
  EXPECT_TRUE(AssetBundleManager::GetSprite("Completed Puzzle 30"));
  EXPECT_FALSE(AssetBundleManager::GetSprite("Completed Puzzle 31"));
}

TEST_F(AssetBundleManagerTest, FailuresAlertAndLeaveTheSavedFileAndOpenBundleAlone) {
  std::string saved = testsupport::MakeBundle({"Completed Puzzle 30"});
  testsupport::WriteFile(AssetBundleManager::SavedFilePath(), saved);
  Manager()->Initialize();
  testsupport::LocalHttpServer server(testsupport::MakeBundle({"Completed Puzzle 31"}));
  struct Case {
    std::string url;
    const char* log;
  } cases[] = {
      {server.Url("/404"), "Error Downloading: HTTP 404"},
      {server.Url("/truncated"), "Error Downloading: "},
      {server.Url("/garbage"), "Downloaded data is not a bundle"},
      {server.Url("/huge"), "Error Downloading: too large"},
      {"", "Error Downloading: no address"},
      {"http://127.0.0.1:1/none", "Error Downloading: "},
  };
  for (const auto& c : cases) {
    // Several cases share the prefix "Error Downloading: ", so a line left from the previous pass
    // could satisfy this one.
    engine::TakeLogLines();
    Listener l;
    Manager()->DownloadAssetBundle(c.url);
    RunDownload(l);
    EXPECT_EQ(l.failed, 1) << c.url;
    EXPECT_EQ(l.loaded, 0) << c.url;
    EXPECT_TRUE(LogHas(c.log)) << c.url;
    ExpectFailureAlert();
    // Neither a partial body nor bad data may reach the saved file, and the bundle that is already
    // open keeps serving.
    EXPECT_EQ(ReadFile(AssetBundleManager::SavedFilePath()), saved) << c.url;
    EXPECT_TRUE(AssetBundleManager::GetSprite("Completed Puzzle 30")) << c.url;
    EXPECT_FALSE(Manager()->isAlreadyDownloading);
  }
}

// The failure shows as the game's own panel, in the player's language, with a message under the
// title; the failure event does not wait for the button.
TEST_F(AssetBundleManagerTest, TheFailureAlertIsTheGamesOwnPanelAndWaitsForNobody) {
  engine::Localization::SetCurrentLanguage("Français");
  Manager()->Initialize();
  Listener l;
  Manager()->DownloadAssetBundle("");
  RunDownload(l);
  // The event has arrived while the panel is still open and its button untouched.
  EXPECT_EQ(l.failed, 1);
  auto* alert = engine::SceneManager::FindObjectOfType<AlertPanel>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->tag, AssetBundleManager::DOWNLOAD_FAILED_DIALOGUE_TAG);
  EXPECT_EQ(alert->titleText->text, "Vérifiez la connexion Internet.");
  EXPECT_FALSE(alert->messageText->text.empty());
  EXPECT_TRUE(alert->buttons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(alert->buttons[1]->gameObject()->activeSelf());
  EXPECT_EQ(alert->buttonTexts[0]->text, "OK");
  // The same alert is also recorded, with the translated title, so tests can check it without
  // looking for the panel.
  auto recorded = engine::NativeAlerts::Take();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].title, alert->titleText->text);
  Seconds(0.4f);
  // The button's own origin is converted to a screen position and tapped there, so the touch takes
  // the normal input route instead of calling the button directly.
  Tap(engine::UiSystem::ObjectToScreen(alert->buttons[0]->gameObject()).Apply({0, 0}));
  Seconds(0.4f);
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<AlertPanel>());
  // Closing the panel must not raise the failure a second time.
  EXPECT_EQ(l.failed, 1);
}

TEST_F(AssetBundleManagerTest, AStalledServerTimesOutAfterTenSecondsWithoutProgress) {
  testsupport::LocalHttpServer server(testsupport::MakeBundle({"Completed Puzzle 30"}));
  Listener l;
  Manager()->DownloadAssetBundle(server.Url("/stall"));
  // The clock starts with the last progress: wait (in real time) for the first bytes.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The initial 0 is no sign of the server, so the loop waits for a value above it, for at most
  // ten real seconds.
  while ((l.progress.empty() || l.progress.back() == 0) &&
         std::chrono::steady_clock::now() < until) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(l.progress.back(), 0);
  // 9.5 seconds stays under the limit of 10; one more makes 10.5 and crosses it.
  Seconds(9.5f);
  EXPECT_EQ(l.failed, 0);
  EXPECT_TRUE(Manager()->isAlreadyDownloading);
  Seconds(1.0f);
  EXPECT_EQ(l.failed, 1);
  EXPECT_TRUE(LogHas("Timeout"));
  ExpectFailureAlert();
  // The bytes received before the stall must not be left behind as a saved bundle.
  EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::SavedFilePath()));
  // The player may try again.
  Manager()->DownloadAssetBundle(server.Url("/ok"));
  RunDownload(l);
  EXPECT_EQ(l.loaded, 1);
}

TEST_F(AssetBundleManagerTest, ASlowServerThatKeepsMovingNeverTimesOut) {
  std::string zip = testsupport::MakeBundle({"Completed Puzzle 30"}, 64);
  testsupport::LocalHttpServer server(zip);
  Listener l;
  Manager()->DownloadAssetBundle(server.Url("/slow"));
  Frames(2);
  // A chunk every 7 s of game time: 28 s in all, never 10 s without progress.
  for (size_t i = 0; i < testsupport::LocalHttpServer::kSlowChunks; ++i) {
    // Seven seconds pass with no data, and only then is the next chunk let through.
    Seconds(7);
    ASSERT_TRUE(server.ReleaseChunk());
    size_t before = l.progress.size();
    float last = l.progress.empty() ? 0 : l.progress.back();
    // Runs until a new and different reading is reported, so that the timeout clock has restarted
    // before the next seven seconds. The cap of 60 frames keeps a gap to about 7 + 1 = 8 seconds;
    // going on without the reading would make it 14 and trip the timeout.
    for (int f = 0; f < 60 && (l.progress.size() == before || l.progress.back() == last) &&
                    Manager()->isAlreadyDownloading;
         ++f) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  RunDownload(l, 2);
  EXPECT_EQ(l.failed, 0);
  EXPECT_EQ(l.loaded, 1);
}

// A request whose progress readings the test scripts, one per frame.
class ScriptedRequest : public engine::WebRequest {
 public:
  // The list must not be empty, since progress() indexes it without a check.
  explicit ScriptedRequest(std::vector<float> readings) : readings_(std::move(readings)) {}
  // The manager polls once right after starting the request, then once a frame.
  void Poll() override {
    // The first poll stays on reading 0, each later one moves on by one, and the last reading then
    // repeats for good. With 0.1, 0.5, 0.6 the polls give 0.1, 0.5, 0.6, 0.6 and so on.
    if (polled_ && next_ + 1 < readings_.size()) ++next_;
    polled_ = true;
  }
  float progress() const override { return readings_[next_]; }

 private:
  std::vector<float> readings_;
  size_t next_ = 0;
  bool polled_ = false;
};

TEST_F(AssetBundleManagerTest, AHalfReadingRightAfterALowOneIsSkipped) {
  // The two rows differ in the reading before 0.5: after 0.1 the 0.5 is dropped, after 0.3 it is
  // reported. The leading 0 is the start value, not a scripted reading.
  struct Case {
    std::vector<float> readings;
    std::vector<float> reported;
  } cases[] = {
      {{0.1f, 0.5f, 0.6f}, {0, 0.1f, 0.6f}},
      {{0.3f, 0.5f, 0.6f}, {0, 0.3f, 0.5f, 0.6f}},
  };
  for (const auto& c : cases) {
    // The lambda holds c by reference, so it may be called only during this pass of the loop.
    AssetBundleManager::requestFactory() = [&](const std::string&) {
      return std::make_unique<ScriptedRequest>(c.readings);
    };
    Listener l;
    Manager()->DownloadAssetBundle("scripted");
    Frames(1 + static_cast<int>(c.readings.size()));
    // The first reading is taken on the frame after the start; then one per frame.
    std::vector<float> firstFew(
        l.progress.begin(), l.progress.begin() + std::min(l.progress.size(), c.reported.size()));
    // The last reading may be reported more than once, so only as many entries as expected are
    // compared.
    EXPECT_EQ(firstFew, c.reported);
    // The wait also matters for the next pass, because a download requested while this one runs
    // would start nothing.
    Seconds(11);  // the last reading never changes: ends in a timeout
    EXPECT_EQ(l.failed, 1);
  }
}

TEST_F(AssetBundleManagerTest, ASecondRequestWhileOneRunsStartsNothing) {
  int started = 0;
  AssetBundleManager::requestFactory() = [&](const std::string&) {
    ++started;
    return std::make_unique<ScriptedRequest>(std::vector<float>{0.2f, 0.4f});
  };
  Manager()->DownloadAssetBundle("first");
  Frames(2);
  // Subscribed after the first start, so a 0 in its list could come only from a second one.
  Listener l;
  Manager()->DownloadAssetBundle("second");
  Frames(1);
  // The factory is not called again and the address of the running download is kept.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Manager()->bundleUrl, "first");
  EXPECT_EQ(std::count(l.progress.begin(), l.progress.end(), 0.0f), 0);  // no fresh start
  // The script sticks at 0.4, so eleven seconds take it past the ten-second timeout.
  Seconds(11);
  EXPECT_EQ(l.failed, 1);  // the running one still reaches every listener
}

}  // namespace
