// Saved progress while the store's file is held by another process, end to end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "game/scenes/SceneNames.h"
#include "tests/e2e/BoardSolver.h"
#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

int StoredInt(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return value;
}

// A write refused by a held lock is kept, shown, retried at the next scene switch, and the
// grown-up gets one quiet notice while saving is impossible.
TEST(SavedProgressTest, HeldLockDelaysSavingUntilASceneSwitch) {
  DriverProcess d({"--start-scene", QV::scenes::kPuzzleSelect});
  std::string file = (d.dataDir() / "preferences.db").string();
  ASSERT_EQ(d.Send({{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 500}})["ok"], true);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  ASSERT_EQ(d.Send({{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 516}})["ok"], true);
  EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["CoinsKey"]["int"], 516);
  d.Send({{"cmd", "load_scene"}, {"name", "DifficultySelectionScene"}});
  d.Send({{"cmd", "step"}, {"frames", 90}});
  EXPECT_EQ(d.Send({{"cmd", "find"}, {"name", "SaveNotice"}})["ok"], true);
  EXPECT_EQ(StoredInt(file, "CoinsKey"), 500);

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  d.Send({{"cmd", "load_scene"}, {"name", "ProblemSelectScene"}});
  d.Send({{"cmd", "step"}, {"frames", 90}});
  EXPECT_EQ(StoredInt(file, "CoinsKey"), 516);
  // Shown once per run, and gone by itself.
  d.Send({{"cmd", "wait"}, {"seconds", 10}});
  EXPECT_EQ(d.Send({{"cmd", "find"}, {"name", "SaveNotice"}})["ok"], false);
}

// Closing the window in the middle of a board is leaving it: the coins earned so far are saved
// just as the back arrow saves them.
TEST(SavedProgressTest, ClosingTheWindowMidBoardKeepsItsCoins) {
  DriverProcess d({"--seed", "4"});
  std::string file = (d.dataDir() / "preferences.db").string();
  ASSERT_EQ(d.Send({{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 100}})["ok"], true);
  d.Send({{"cmd", "play"}, {"puzzle", 20}, {"mode", "kMultiplication"}, {"difficulty", "kEasy"}});
  d.Send({{"cmd", "step"}, {"frames", 3}});
  testsupport::SolveBoard(d, 3);
  json gc = d.Send({{"cmd", "find"}, {"name", "GameController"}})["object"];
  ASSERT_EQ(gc["fields"]["placedPieces"], 3);
  EXPECT_EQ(StoredInt(file, "CoinsKey"), 100);
  EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(d.Finish(), 0);
  EXPECT_EQ(StoredInt(file, "CoinsKey"), 103);
}

}  // namespace
