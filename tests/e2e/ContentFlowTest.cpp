// The first-run road through the driver: start screen, loading scene, gallery, the download of the
// missing art, and links from a second launch.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/DriverProcess.h"

extern char** environ;

namespace {

using nlohmann::json;
using testsupport::DriverProcess;

std::string Scene(DriverProcess& d) {
  return d.Send({{"cmd", "scene"}})["name"].get<std::string>();
}

// Steps until the scene is `name` (and no switch runs), for at most `seconds` of game time. The
// start screen also waits for the remote values; a driver frame waits for that read to finish.
bool WaitForScene(DriverProcess& d, const std::string& name, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) {
    json s = d.Send({{"cmd", "scene"}});
    if (s["name"] == name && s["switching"] == false) return true;
    d.Send({{"cmd", "wait"}, {"seconds", 0.1}});
  }
  return false;
}

void TapObject(DriverProcess& d, const std::string& name, const std::string& component = "") {
  json cmd = {{"cmd", "find"}, {"name", name}};
  if (!component.empty()) cmd["component"] = component;
  json found = d.Send(cmd);
  ASSERT_EQ(found["ok"], true) << name;
  json at = found["object"]["screen"];
  d.Send({{"cmd", "tap"}, {"x", at[0]}, {"y", at[1]}});
}

// From the start screen to a settled gallery: the loading scene's play button comes alive after
// its delay and opens it.
void OpenGallery(DriverProcess& d) {
  ASSERT_TRUE(WaitForScene(d, "LoadingScene", 8));
  json play = d.Send({{"cmd", "find"}, {"name", "PlayButton"}})["object"];
  EXPECT_EQ(play["interactable"], false);
  d.Send({{"cmd", "wait"}, {"seconds", 1.2}});
  TapObject(d, "PlayButton");
  ASSERT_TRUE(WaitForScene(d, "PuzzleSelectScene", 4));
  d.Send({{"cmd", "wait"}, {"seconds", 1}});
}

// Presses the gallery's button of a normal puzzle, whatever page it is on.
void PressPuzzle(DriverProcess& d, int puzzle) {
  json buttons =
      d.Send({{"cmd", "objects"}, {"component", "PuzzleSelectButton"}, {"active_only", false}});
  for (auto& b : buttons["objects"]) {
    if (b["fields"]["PuzzleNumber"] != puzzle || b["fields"]["IsDailyBonusPuzzle"] == true)
      continue;
    // Page by page until it is on screen.
    for (int i = 0; i < 20; ++i) {
      json now = d.Send({{"cmd", "find"}, {"path", b["path"]}})["object"];
      double x = now["screen"][0].get<double>();
      if (x > 60 && x < 900) {
        d.Send({{"cmd", "tap"}, {"x", x}, {"y", now["screen"][1]}});
        return;
      }
      TapObject(d, x < 60 ? "PreviousPageButton" : "NextPageButton");
      d.Send({{"cmd", "wait"}, {"seconds", 0.8}});
    }
  }
  FAIL() << "no button for puzzle " << puzzle;
}

TEST(ContentFlowTest, AFreshInstallDownloadsTheArtOnRequestAndKeepsIt) {
  testsupport::TempDir dir;
  {
    DriverProcess d({"--data-dir", dir.path().string()});
    EXPECT_EQ(Scene(d), "StartScene");
    ASSERT_NO_FATAL_FAILURE(OpenGallery(d));
    PressPuzzle(d, 30);
    d.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    ASSERT_EQ(d.Send({{"cmd", "find"}, {"name", "DownloadPanel"}})["ok"], true);
    TapObject(d, "DownloadButton");
    // The bar runs from the built bundle's file:// address, a chunk a frame.
    std::vector<double> shown;
    for (int i = 0; i < 200; ++i) {
      json p = d.Send(
          {{"cmd", "find"}, {"name", "DownloadProgress"}, {"component", "DownloadProgress"}});
      if (p["ok"] != true || p["object"]["active"] == false) break;
      shown.push_back(p["object"]["fields"]["progress"].get<double>());
      d.Send({{"cmd", "step"}});
    }
    ASSERT_GE(shown.size(), 5u);
    EXPECT_LT(shown.front(), 0.1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    d.Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_NE(d.Send({{"cmd", "find"}, {"name", "DownloadPanel"}})["ok"], true);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "spritesandroid"));
    json events = d.Send({{"cmd", "events"}})["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "DownloadedAllPuzzles");
    // The puzzle that asked for the pictures opens by itself.
    EXPECT_TRUE(WaitForScene(d, "ProblemSelectScene", 4));
    d.Send({{"cmd", "quit"}});
  }
  // After a restart the saved art is there at once.
  DriverProcess d({"--data-dir", dir.path().string()});
  ASSERT_NO_FATAL_FAILURE(OpenGallery(d));
  PressPuzzle(d, 30);
  EXPECT_TRUE(WaitForScene(d, "ProblemSelectScene", 4));
  d.Send({{"cmd", "play"}, {"puzzle", 30}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  d.Send({{"cmd", "wait"}, {"seconds", 1}});
  json pieces = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}})["objects"];
  ASSERT_EQ(pieces.size(), 16u);
  EXPECT_EQ(pieces[0]["sprite"].get<std::string>().rfind("Puzzle-30-Piece-", 0), 0u);
}

TEST(ContentFlowTest, ASecondLaunchHandsItsLinkToTheRunningGame) {
  testsupport::TempDir runtime;
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  DriverProcess game({"--single-instance", "--start-scene", "PuzzleSelectScene"});
  game.Send({{"cmd", "wait"}, {"seconds", 1}});
  ASSERT_TRUE(std::filesystem::exists(runtime.path() / "numbloom.sock"));

  std::string link = "numbloom://open?link=puzzle7-kSubtraction-kHard";
  std::string binary = NUMBLOOM_BINARY;
  std::vector<char*> argv{binary.data(), const_cast<char*>("--headless"), link.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = -1;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  unsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // it handed over and left

  game.Send({{"cmd", "wait"}, {"seconds", 2}});
  EXPECT_EQ(Scene(game), "GamePlayScene");
  json prefsLog = game.Send({{"cmd", "log"}})["lines"];
  bool received = false;
  for (auto& l : prefsLog) received |= l == "Received dynamic link " + link;
  EXPECT_TRUE(received);
  // The driver delivers links too; a bad one changes nothing.
  game.Send({{"cmd", "link"}, {"url", "numbloom://open?link=puzzle7-kAddition"}});
  game.Send({{"cmd", "wait"}, {"seconds", 1}});
  EXPECT_EQ(Scene(game), "GamePlayScene");
  game.Send({{"cmd", "link"}, {"url", "numbloom://open?link=puzzleselectmenu"}});
  EXPECT_TRUE(WaitForScene(game, "PuzzleSelectScene", 3));
  EXPECT_EQ(game.Send({{"cmd", "link"}, {"url", std::string(3000, 'x')}})["ok"], false);
}

}  // namespace
