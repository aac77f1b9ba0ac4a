// A whole round from the home screen through the driver: gallery, operation, level, board,
// back to the gallery for the coins and the medal; and the daily-bonus gift.
#include <gtest/gtest.h>

#include <sstream>

#include "game/scenes/SceneNames.h"
#include "tests/e2e/BoardSolver.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

json Find(DriverProcess& d, const std::string& name) {
  json r = d.Send({{"cmd", "find"}, {"name", name}});
  EXPECT_EQ(r["ok"], true) << name << ": " << r.dump();
  return r["object"];
}

void TapOn(DriverProcess& d, const json& object) {
  d.Send({{"cmd", "tap"}, {"x", object["screen"][0]}, {"y", object["screen"][1]}});
}

void WaitFor(DriverProcess& d, const std::string& scene) {
  for (int i = 0; i < 40; ++i) {
    json s = d.Send({{"cmd", "scene"}});
    if (s["name"] == scene && s["switching"] == false) return;
    d.Send({{"cmd", "wait"}, {"seconds", 0.25}});
  }
  ADD_FAILURE() << "never reached " << scene;
}

json ButtonOf(DriverProcess& d, int number, bool daily) {
  json buttons = d.Send({{"cmd", "objects"}, {"component", "PuzzleSelectButton"}})["objects"];
  for (auto& b : buttons)
    if (b["fields"]["PuzzleNumber"] == number && b["fields"]["IsDailyBonusPuzzle"] == daily)
      return b;
  return nullptr;
}

// From the gallery: the button, an operation, a level, the whole board, and back.
void PlayRound(DriverProcess& d, const json& button, const char* operation, const char* level) {
  TapOn(d, button);
  WaitFor(d, "ProblemSelectScene");
  TapOn(d, Find(d, operation));
  WaitFor(d, "DifficultySelectionScene");
  TapOn(d, Find(d, level));
  WaitFor(d, "GamePlayScene");
  d.Send({{"cmd", "step"}, {"frames", 3}});
  testsupport::SolveBoard(d);
  d.Send({{"cmd", "wait"}, {"seconds", 0.6}});
  d.Send({{"cmd", "tap"}, {"x", 480}, {"y", 270}});
  WaitFor(d, "PuzzleSelectScene");
}

TEST(GalleryRoundTest, AFreshStartPlaysARoundAndIsPaidInTheGallery) {
  DriverProcess d({"--seed", "8", "--start-scene", QV::scenes::kPuzzleSelect});
  // A balance already set: no starting coins arrive in the middle of the round's figures.
  d.Send({{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 0}});
  d.Send({{"cmd", "step"}, {"frames", 30}});
  EXPECT_EQ(d.Send({{"cmd", "scene"}})["name"], "PuzzleSelectScene");
  EXPECT_EQ(Find(d, "PageNumber")["text"], "1/17");
  EXPECT_EQ(Find(d, "DailyBonusButton")["fields"]["live"], true);

  // A swipe turns the page like a finger, the arrow turns it back.
  d.Send({{"cmd", "drag"}, {"from", {700, 200}}, {"to", {500, 200}}, {"steps", 6}});
  d.Send({{"cmd", "wait"}, {"seconds", 1}});
  EXPECT_EQ(Find(d, "PageScroller")["fields"]["page"], 1);
  EXPECT_EQ(Find(d, "PageNumber")["text"], "2/17");
  TapOn(d, Find(d, "PreviousPageButton"));
  d.Send({{"cmd", "wait"}, {"seconds", 1}});
  EXPECT_EQ(Find(d, "PageScroller")["fields"]["page"], 0);

  PlayRound(d, ButtonOf(d, 2, false), "PlusButton", "EasyButton");
  // The finished board queued its two analytics events, with their exact names.
  json names = json::array();
  std::istringstream queue(testsupport::ReadFile(d.dataDir() / "analytics_queue.jsonl"));
  for (std::string line; std::getline(queue, line);) names.push_back(json::parse(line)["name"]);
  EXPECT_EQ(names, json({"PuzzleCompleted", "Completed Addition_Easy Puzzle"}));
  EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["CoinsKey"], json({{"int", 16}}));
  d.Send({{"cmd", "wait"}, {"seconds", 3}});
  json coins = d.Send({{"cmd", "objects"}, {"name", "FlyingCoin"}})["objects"];
  EXPECT_FALSE(coins.empty());  // in flight
  d.Send({{"cmd", "wait"}, {"seconds", 6}});
  json prefs = d.Send({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["CoinsKey"], json({{"int", 66}}));
  EXPECT_EQ(prefs["PuzzleCompleteKey2kAdditionkEasy"], json({{"int", 1212}}));
  EXPECT_FALSE(prefs.contains("lastPuzzleAwardKey"));
  EXPECT_EQ(ButtonOf(d, 2, false)["fields"]["medals"], json({true, false, false, false}));
  EXPECT_EQ(Find(d, "CoinsText")["text"], "66");
  EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
}

TEST(GalleryRoundTest, TheGiftHandsOutPuzzleOneThenCountsDownADay) {
  DriverProcess d({"--seed", "9", "--start-scene", QV::scenes::kPuzzleSelect});
  d.Send({{"cmd", "step"}, {"frames", 30}});
  TapOn(d, Find(d, "DailyBonusButton"));
  d.Send({{"cmd", "wait"}, {"seconds", 0.5}});
  TapOn(d, Find(d, "GiftButton"));
  WaitFor(d, "ProblemSelectScene");
  TapOn(d, Find(d, "MinusButton"));
  WaitFor(d, "DifficultySelectionScene");
  TapOn(d, Find(d, "EasyButton"));
  WaitFor(d, "GamePlayScene");
  d.Send({{"cmd", "step"}, {"frames", 3}});
  EXPECT_EQ(Find(d, "CompletedPuzzle")["sprite"], "Completed Puzzle 1");
  testsupport::SolveBoard(d);
  d.Send({{"cmd", "wait"}, {"seconds", 0.6}});
  d.Send({{"cmd", "tap"}, {"x", 480}, {"y", 270}});
  WaitFor(d, "PuzzleSelectScene");
  d.Send({{"cmd", "wait"}, {"seconds", 9}});
  json prefs = d.Send({{"cmd", "prefs"}})["prefs"];
  EXPECT_TRUE(prefs.contains("Daily_Bonus_Claimed"));
  EXPECT_EQ(prefs["PuzzleKey1True"], json({{"int", 1212}}));
  EXPECT_EQ(prefs["PuzzleCompleteKey1kSubtractionkEasyTrue"], json({{"int", 1212}}));
  EXPECT_EQ(Find(d, "PageNumber")["text"], "18/18");  // the daily-bonus page, where the medal went
  json gift = Find(d, "DailyBonusButton");
  EXPECT_EQ(gift["fields"]["live"], false);
  std::string timer = Find(d, "TimerText")["text"];
  EXPECT_EQ(timer.substr(0, 3), "23:") << timer;

  // A day later the gift is live again.
  d.Send({{"cmd", "clock"}, {"offset", 86400}});
  d.Send({{"cmd", "load_scene"}, {"name", "PuzzleSelectScene"}});
  WaitFor(d, "PuzzleSelectScene");
  EXPECT_EQ(Find(d, "DailyBonusButton")["fields"]["live"], true);
  EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
}

TEST(GalleryRoundTest, ARemoteDocumentSetsTheTuningValues) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "config.json",
                         R"({"android_asset_bundle": "file:///content/spritesandroid"})");
  DriverProcess d({"--remote-config", "file://" + (dir.path() / "config.json").string(),
                   "--start-scene", QV::scenes::kPuzzleSelect});
  // The document is read on a worker thread; the driver's frame waits for it, so the values are in
  // after the gallery's first frames.
  d.Send({{"cmd", "step"}, {"frames", 2}});
  json lines = d.Send({{"cmd", "log"}})["lines"];
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "AssetBundle download link= file:///content/spritesandroid");
}

}  // namespace
