// Two children on one device, end to end through the driver: separate progress across restarts,
// answers recorded with their times, and the grown-ups' fact set and practice shaping the boards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scenes/SceneNames.h"
#include "tests/e2e/BoardSolver.h"
#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// For commands that must succeed: a refusal is recorded as a failure with both command and reply,
// yet the reply is still returned and the test runs on. Refusals the test expects go through
// d.Send directly.
json Ok(DriverProcess& d, const json& cmd) {
  json reply = d.Send(cmd);
  EXPECT_EQ(reply["ok"], true) << cmd.dump() << " -> " << reply.dump();
  return reply;
}

json Slots(DriverProcess& d) {
  return d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}})["objects"];
}

// Turns a piece upright and drops it on the given slot.
void DropOn(DriverProcess& d, const json& piece, const json& slot) {
  // Only the path of the passed piece is used; angle and position are read afresh, so one old
  // snapshot can serve for several drops in a row.
  json p = piece;
  for (int turn = 0; turn < 4; ++turn) {
    p = d.Send({{"cmd", "find"}, {"path", p["path"]}})["object"];
    if (p["fields"]["angle"] == 0.0) break;
    d.Send({{"cmd", "tap"}, {"x", p["screen"][0]}, {"y", p["screen"][1]}});
    d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
  }
  // When the loop runs out after a fourth tap, p still holds the state from before that tap, so it
  // is read once more for the drag.
  p = d.Send({{"cmd", "find"}, {"path", p["path"]}})["object"];
  d.Send({{"cmd", "drag"}, {"from", p["screen"]}, {"to", slot["screen"]}, {"steps", 30}});
  d.Send({{"cmd", "wait"}, {"seconds", 1.0}});
}

TEST(ProfilesDriverTest, ASecondChildsBoardsAnswersAndChoicesLastAcrossRestarts) {
  // Both driver runs share this directory, so whatever the second run knows must have been stored
  // by the first.
  testsupport::TempDir dir;
  const std::vector<std::string> args = {"--data-dir", dir.path().string(), "--taught", "--seed",
                                         "3"};
  json missed;
  {
    DriverProcess d(args);
    // Set while the first child is the only profile; the second run expects the same 321 after
    // switching back.
    Ok(d, {{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 321}});
    json list = Ok(d, {{"cmd", "profiles"}});
    EXPECT_EQ(list["profiles"], json::parse(R"([{"id":1,"avatar":"fox"}])"));
    int second = Ok(d, {{"cmd", "profile"}, {"add", "tulip"}})["id"];
    EXPECT_FALSE(d.Send({{"cmd", "profile"}, {"select", 99}})["ok"]);
    Ok(d, {{"cmd", "profile"}, {"select", second}});
    Ok(d, {{"cmd", "fact_set"}, {"mode", "kMultiplication"}, {"tables", {2, 5, 10}}});
    Ok(d, {{"cmd", "set_pref"}, {"key", "PracticeMissedKey"}, {"int", 1212}});
    // The 7 table alone is refused, and the board below must still draw from 2, 5 and 10.
    EXPECT_FALSE(d.Send({{"cmd", "fact_set"}, {"mode", "kMultiplication"}, {"tables", {7}}})["ok"]);

    Ok(d, {{"cmd", "play"}, {"puzzle", 2}, {"mode", "kMultiplication"}, {"difficulty", "kHard"}});
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});
    json slots = Slots(d);
    ASSERT_EQ(slots.size(), 16u);
    for (const json& s : slots) {
      int a = s["fields"]["element1"];
      EXPECT_TRUE(a == 2 || a == 5 || a == 10) << s.dump();
    }
    // One wrong drop, then the right one.
    json piece = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}})["objects"][0];
    // Slots are matched by result, not by factors: for a piece showing 10, both 2 x 5 and 5 x 2
    // would count as right.
    json right, wrong;
    for (const json& s : slots)
      (s["fields"]["Result"] == piece["fields"]["Result"] ? right : wrong) = s;
    DropOn(d, piece, wrong);
    DropOn(d, piece, right);
    // A wrong drop is recorded under the sum of the slot it landed on, so that slot's two elements
    // are kept for the second run.
    missed = wrong["fields"];
    Ok(d, {{"cmd", "load_scene"}, {"name", QV::scenes::kPuzzleSelect}});
    d.Send({{"cmd", "step"}, {"frames", 10}});
    Ok(d, {{"cmd", "quit"}});
  }
  {
    DriverProcess d(args);
    json list = Ok(d, {{"cmd", "profiles"}});
    EXPECT_EQ(list["current"], 2);
    json facts = Ok(d, {{"cmd", "facts"}})["facts"];
    // One entry per drop, oldest first. The assertion stops the test before the indexing below if
    // either is absent.
    ASSERT_EQ(facts.size(), 2u) << facts.dump();
    EXPECT_EQ(facts[0]["right"], false);
    EXPECT_EQ(facts[0]["a"], missed["element1"]);
    EXPECT_EQ(facts[0]["b"], missed["element2"]);
    EXPECT_EQ(facts[0]["mode"], "kMultiplication");
    EXPECT_EQ(facts[1]["right"], true);
    // The same piece was dropped both times, so both entries carry its number as the answer.
    EXPECT_EQ(facts[0]["answer"], facts[1]["answer"]);
    EXPECT_GT(facts[0]["seconds"].get<double>(), 0.1);

    // The missed fact is on the next board of that operation.
    Ok(d, {{"cmd", "play"}, {"puzzle", 4}, {"mode", "kMultiplication"}, {"difficulty", "kEasy"}});
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});
    // The elements must match in order: a missed 2 x 5 is not satisfied by 5 x 2.
    bool found = false;
    for (const json& s : Slots(d))
      found |= s["fields"]["element1"] == missed["element1"] &&
               s["fields"]["element2"] == missed["element2"];
    EXPECT_TRUE(found);

    // The first child's values are where they were; removing the second takes its rows.
    Ok(d, {{"cmd", "profile"}, {"select", 1}});
    json prefs = Ok(d, {{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["CoinsKey"]["int"], 321);
    EXPECT_FALSE(prefs.contains("PracticeMissedKey"));
    EXPECT_TRUE(Ok(d, {{"cmd", "facts"}})["facts"].empty());
    Ok(d, {{"cmd", "profile"}, {"remove", 2}});
    // Profile 1 is now the only one left, and also the selected one, so its removal must be
    // refused.
    EXPECT_FALSE(d.Send({{"cmd", "profile"}, {"remove", 1}})["ok"]);
    Ok(d, {{"cmd", "quit"}});
  }
}

}  // namespace
