// The automation driver end to end: a real numbloom process, spoken to over pipes.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>

#include "game/scenes/SceneNames.h"
#include "tests/e2e/BoardSolver.h"
#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// These tests start the game as a child process, send it JSON commands and judge it by the JSON
// that comes back. Most follow one path: Play sets up a board, Objects or a find command reads its
// pieces and slots, and taps or drags aim at the screen positions found there. A reply is a
// snapshot, so after a move or a turn the object has to be fetched again. Game time moves on
// through step and wait commands, which is why they stand between an action and its check. State
// lives in the process and its data folder, so restart tests pass the same folder twice.
json Objects(DriverProcess& d, const std::string& component) {
  json reply = d.Send({{"cmd", "objects"}, {"component", component}});
  EXPECT_EQ(reply["ok"], true) << reply.dump();
  return reply["objects"];
}

// The arguments come by value, so adding the command name leaves the caller's object alone. The
// pieces are read after three more frames, not taken from the reply to play itself.
json Play(DriverProcess& d, json args) {
  args["cmd"] = "play";
  json reply = d.Send(args);
  EXPECT_EQ(reply["ok"], true) << reply.dump();
  d.Send({{"cmd", "step"}, {"frames", 3}});
  return Objects(d, "FilledPiece");
}

// Looks the button up anew for each press and taps its current screen position, so the press goes
// through the same input path as a finger.
void PressNext(DriverProcess& d) {
  json next = d.Send({{"cmd", "find"}, {"name", "NextButton"}})["object"];
  d.Send({{"cmd", "tap"}, {"x", next["screen"][0]}, {"y", next["screen"][1]}});
}

// The first board of a run teaches; tests of plain play get it over with first, on a device with
// an accelerometer lying still (so boards are not shuffled at start).
json PlayTaught(DriverProcess& d, json args) {
  d.Send({{"cmd", "accel"}, {"present", true}, {"x", 0}, {"y", 0}, {"z", -1}});
  Play(d, {{"puzzle", 1}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  // Five spoken steps and one more press to be rid of the tutorial, the same six presses that the
  // first-board test makes.
  for (int i = 0; i < 6; ++i) PressNext(d);
  // The shake demo takes 0.25 + 5.1 = 5.35 s, so after 6 s the demo and its shuffle are over
  // before the next board is set up.
  d.Send({{"cmd", "wait"}, {"seconds", 6.0}});
  return Play(d, std::move(args));
}

TEST(DriverTest, BadInputGetsAnErrorAndTheDriverGoesOn) {
  DriverProcess d;
  for (std::string line :
       {"not json", "[1,2]", "{\"cmd\": 5}", "{\"cmd\":\"fly\"}",
        "{\"cmd\":\"step\",\"frames\":-1}", "{\"cmd\":\"tap\",\"x\":\"a\",\"y\":1}",
        "{\"cmd\":\"play\",\"puzzle\":3,\"mode\":\"kPower\",\"difficulty\":\"kEasy\"}",
        "{\"cmd\":\"find\",\"name\":\"Nothing Here\"}",
        "{\"cmd\":\"set_pref\",\"key\":\"CoinsKey\",\"int\":1.5}",
        // Numbers no conversion may take: each is refused, none wraps or lands in another century.
        "{\"cmd\":\"clock\",\"offset\":8e9}", "{\"cmd\":\"clock\",\"offset\":1e308}",
        "{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":1,\"y\":1,\"id\":1e10}",
        "{\"cmd\":\"tap\",\"x\":1e300,\"y\":1}",
        "{\"cmd\":\"drag\",\"from\":[0,-1e300],\"to\":[1,1]}",
        "{\"cmd\":\"accel\",\"present\":true,\"x\":1e40}",
        "{\"cmd\":\"set_pref\",\"key\":\"CoinsKey\",\"int\":1e10}",
        // Presses no finger can make: beside the screen, where the gallery keeps its other pages.
        "{\"cmd\":\"tap\",\"x\":1200,\"y\":300}", "{\"cmd\":\"tap\",\"x\":10,\"y\":-1}",
        "{\"cmd\":\"drag\",\"from\":[961,10],\"to\":[100,100]}",
        "{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":-5,\"y\":10}"}) {
    // SendRaw takes the line as text, so even input that is not JSON reaches the driver. One
    // process gets every line in turn: a crash or a lost reply at one of them fails the test
    // there.
    json reply = d.SendRaw(line);
    ASSERT_TRUE(reply.is_object()) << line;
    EXPECT_EQ(reply["ok"], false) << line;
    EXPECT_TRUE(reply["error"].is_string()) << line;
  }
  json scene = d.Send({{"cmd", "scene"}});
  EXPECT_EQ(scene["ok"], true);
  EXPECT_EQ(scene["name"], QV::scenes::kFirst);
  // The clock shows that the refused offsets left no trace: 8e9 seconds is about 253 years, so had
  // it been taken, the year would differ. The first four characters are compared with the local
  // year, and tm_year counts from 1900.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  json clock = d.Send({{"cmd", "clock"}, {"offset", 0}});
  EXPECT_EQ(clock["now"].get<std::string>().substr(0, 4), std::to_string(1900 + local.tm_year));
  EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(d.Finish(), 0);
}

TEST(DriverTest, EveryOperationAndLevelSetsUpADistinctBoard) {
  DriverProcess d({"--seed", "5"});
  // Four operations by three levels make twelve boards, all in one process, so each is also set up
  // after the one before it.
  for (std::string mode : {"kAddition", "kSubtraction", "kMultiplication", "kDivision"}) {
    for (std::string level : {"kEasy", "kMedium", "kHard"}) {
      json pieces = Play(d, {{"puzzle", 3}, {"mode", mode}, {"difficulty", level}});
      ASSERT_EQ(pieces.size(), 16u) << mode << level;
      json slots = Objects(d, "EmptyPiece");
      ASSERT_EQ(slots.size(), 16u);
      // A set drops duplicates, so 16 entries from 16 slots mean that no two slots share a result.
      // If the 16 pieces then give the same set, each piece has exactly one slot and no slot is
      // left without a piece.
      std::set<int> results;
      for (auto& s : slots) results.insert(s["fields"]["Result"].get<int>());
      EXPECT_EQ(results.size(), 16u) << mode << level;
      std::set<int> answers;
      for (auto& p : pieces) {
        answers.insert(p["fields"]["Result"].get<int>());
        EXPECT_EQ(p["fields"]["CanMove"], true);
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and leaves the piece number open.
        EXPECT_EQ(p["sprite"].get<std::string>().rfind("Puzzle-3-Piece-", 0), 0u);
      }
      EXPECT_EQ(answers, results);
    }
  }
  json gc = d.Send({{"cmd", "find"}, {"name", "GameController"}});
  EXPECT_EQ(gc["object"]["fields"]["maxPieces"], 16);
  EXPECT_EQ(gc["object"]["fields"]["isGameStarted"], true);
}

TEST(DriverTest, SameSeedSameBoard) {
  // The process ends when the lambda returns, so the second board comes from a new game with the
  // same seed and not from one whose random numbers have moved on. Number, rotation and position
  // are compared piece by piece, in order.
  auto board = [] {
    DriverProcess d({"--seed", "77"});
    json pieces = Play(d, {{"puzzle", 9}, {"mode", "kDivision"}, {"difficulty", "kMedium"}});
    json out = json::array();
    for (auto& p : pieces) out.push_back({p["fields"]["Result"], p["rotation"], p["position"]});
    return out;
  };
  EXPECT_EQ(board(), board());
}

TEST(DriverTest, DailyBonusAndFallbackBoards) {
  DriverProcess d;
  json pieces =
      Play(d, {{"puzzle", 4}, {"mode", "kAddition"}, {"difficulty", "kEasy"}, {"daily", 12}});
  ASSERT_EQ(pieces.size(), 16u);
  // The daily number decides the picture: puzzle 4 was asked for, yet the sprite is from puzzle
  // 12.
  EXPECT_EQ(pieces[0]["sprite"], "Puzzle-12-Piece-1");
  pieces = Play(d, {{"puzzle", 0}, {"mode", "kDivision"}, {"difficulty", "kEasy"}});
  // Puzzle 0 gives the fallback board: the picture of puzzle 20 and, though division was asked
  // for, a slot text with a plus sign.
  EXPECT_EQ(pieces[0]["sprite"], "Puzzle-20-Piece-1");
  json text = d.Send({{"cmd", "find"}, {"path", "Board/PuzzlePiecesBackground/Slot 1/Text"}});
  ASSERT_EQ(text["ok"], true) << text.dump();
  EXPECT_NE(text["object"]["text"].get<std::string>().find(" + "), std::string::npos);
}

TEST(DriverTest, PrefsKeepTheirTypesAndSurviveARestart) {
  testsupport::TempDir dir;
  {
    // The inner block ends this process before the next one opens the same folder, so the values
    // read later must have come from disk.
    DriverProcess d({"--data-dir", dir.path().string()});
    EXPECT_EQ(d.Send({{"cmd", "set_pref"}, {"key", "CoinsKey"}, {"int", 42}})["ok"], true);
    EXPECT_EQ(
        d.Send({{"cmd", "set_pref"}, {"key", "lastPuzzleAwardKey"}, {"string", "7_1_2"}})["ok"],
        true);
    d.Send({{"cmd", "quit"}});
  }
  DriverProcess d({"--data-dir", dir.path().string()});
  json prefs = d.Send({{"cmd", "prefs"}})["prefs"];
  // Each value comes back wrapped under the name of its type, so a number saved as 42 and returned
  // as a string would fail here.
  EXPECT_EQ(prefs["CoinsKey"], json({{"int", 42}}));
  EXPECT_EQ(prefs["lastPuzzleAwardKey"], json({{"string", "7_1_2"}}));
}

TEST(DriverTest, APieceCanBeTurnedAndPlacedThroughTheDriver) {
  DriverProcess d({"--seed", "3"});
  json pieces = PlayTaught(d, {{"puzzle", 2}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  json slots = Objects(d, "EmptyPiece");
  d.Send({{"cmd", "sounds"}});
  // Find a piece, tap it upright, then drag it onto the slot with its answer.
  json piece = pieces[0];
  int result = piece["fields"]["Result"];
  json target;
  // Results on a board are distinct, so at most one slot matches. Without a match the target stays
  // null and the assertion below stops the test before a drag to nowhere.
  for (auto& s : slots)
    if (s["fields"]["Result"] == result) target = s;
  ASSERT_FALSE(target.is_null());
  // Each tap turns the piece and the wait lets the turn finish. The piece is then fetched by its
  // path, which names this very object, because the old copy would still hold the old angle. The
  // loop gives up after four taps, and the assertion after it catches a piece that is still askew.
  for (int i = 0; i < 4 && piece["fields"]["angle"] != 0.0; ++i) {
    d.Send({{"cmd", "tap"}, {"x", piece["screen"][0]}, {"y", piece["screen"][1]}});
    d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
    piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
  }
  ASSERT_EQ(piece["fields"]["angle"], 0.0);
  json reply = d.Send({{"cmd", "drag"}, {"from", piece["screen"]}, {"to", target["screen"]}});
  EXPECT_EQ(reply["ok"], true);
  piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
  EXPECT_EQ(piece["fields"]["isPlacedCorrectly"], true);
  json gc = d.Send({{"cmd", "find"}, {"name", "GameController"}})["object"];
  EXPECT_EQ(gc["fields"]["placedPieces"], 1);
  std::set<std::string> clips;
  json sounds = d.Send({{"cmd", "sounds"}});
  for (auto& s : sounds["sounds"]) clips.insert(s["clip"].get<std::string>());
  // Only the presence of the clips is checked, not their number or order, since the turning taps
  // may have made sounds as well.
  EXPECT_TRUE(clips.count("pick_up_piece"));
  EXPECT_TRUE(clips.count("place_piece")) << sounds.dump();
  json shot = d.Send({{"cmd", "screenshot"}, {"path", (d.dataDir() / "board.png").string()}});
  EXPECT_EQ(shot["ok"], true);
  // The size stands in for a look at the picture: a file of 10000 bytes or less fails, but no
  // pixel is compared.
  EXPECT_TRUE(std::filesystem::file_size(d.dataDir() / "board.png") > 10000);
}

}  // namespace

namespace {

// A whole board played like a child would, through the driver: turn each piece upright, drag it
// onto its sum; the finished picture shows, a touch leaves and the coins are saved.
TEST(DriverTest, AWholeBoardPlaysToTheEnd) {
  DriverProcess d({"--seed", "4"});
  json pieces =
      PlayTaught(d, {{"puzzle", 20}, {"mode", "kMultiplication"}, {"difficulty", "kEasy"}});
  ASSERT_EQ(pieces.size(), 16u);
  testsupport::SolveBoard(d);
  json gc = d.Send({{"cmd", "find"}, {"name", "GameController"}})["object"];
  EXPECT_EQ(gc["fields"]["placedPieces"], 16);
  json completed = d.Send({{"cmd", "find"}, {"name", "CompletedPuzzle"}})["object"];
  EXPECT_EQ(completed["fields"]["isAnimating"], true);
  EXPECT_EQ(completed["sprite"], "Completed Puzzle 20");
  json prefs = d.Send({{"cmd", "prefs"}})["prefs"];
  // Puzzle 20, then 2 for kMultiplication and 0 for kEasy, joined by underscores.
  EXPECT_EQ(prefs["lastPuzzleAwardKey"], json({{"string", "20_2_0"}}));
  EXPECT_FALSE(prefs.contains("CoinsKey"));  // coins are saved when the board is left
  d.Send({{"cmd", "wait"}, {"seconds", 0.6}});
  d.Send({{"cmd", "tap"}, {"x", 480}, {"y", 270}});
  // There was no balance before the touch, so 16 is all that leaving this board paid.
  EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["CoinsKey"], json({{"int", 16}}));
}

}  // namespace

namespace {

// The first board of a run: five spoken steps with their highlights, then the shaken phone, then
// the tap hint. The second board of the same run shows none of them.
TEST(DriverTest, FirstBoardTeachesAndTheSecondDoesNot) {
  DriverProcess d({"--seed", "6"});
  d.Send({{"cmd", "accel"}, {"present", true}, {"x", 0}, {"y", 0}, {"z", -1}});
  Play(d, {{"puzzle", 4}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  std::vector<int> masks;
  auto overlayMask = [&] {
    json cam = d.Send({{"cmd", "find"}, {"name", "Overlay Camera"}})["object"];
    return cam["fields"]["cullingMask"].get<int>();
  };
  // The panel's number runs one ahead of the step on show: 2 during the first, 6 during the fifth.
  // It must be read before the press, which moves the tutorial on.
  for (int step = 1; step <= 5; ++step) {
    json panel = d.Send({{"cmd", "find"}, {"name", "TutorialPanel"}})["object"];
    EXPECT_EQ(panel["fields"]["tutorialNumber"], step + 1);
    masks.push_back(overlayMask());
    d.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    PressNext(d);
  }
  PressNext(d);
  // Each step lit something up; the end put the overlay back to nothing.
  for (int mask : masks) EXPECT_NE(mask, 0);
  EXPECT_EQ(overlayMask(), 0);
  std::vector<std::string> voices;
  json sounds = d.Send({{"cmd", "sounds"}});
  // Other channels are left out, so the list must match exactly: a step spoken twice, skipped or
  // out of order fails.
  for (auto& s : sounds["sounds"])
    if (s["channel"] == "tutorial") voices.push_back(s["clip"]);
  EXPECT_EQ(voices, (std::vector<std::string>{"en_tutorial_1", "en_tutorial_2", "en_tutorial_3",
                                              "en_tutorial_4", "en_tutorial_5"}))
      << sounds.dump();
  d.Send({{"cmd", "step"}, {"frames", 2}});
  // An object that can't be found and one that is there but inactive both count as not shown.
  auto shown = [&](const char* name) {
    json reply = d.Send({{"cmd", "find"}, {"name", name}});
    return reply["ok"] == true && reply["object"]["active"] == true;
  };
  EXPECT_TRUE(shown("ShakeDemo"));
  EXPECT_FALSE(shown("TutorialPanel"));
  // 5.1 s of wobble after a 0.25 s pause, the shuffle, and 0.75 s later the hint.
  d.Send({{"cmd", "wait"}, {"seconds", 6.5}});
  // The hint is due after 0.25 + 5.1 + 0.75 = 6.1 s, so the 6.5 s wait leaves 0.4 s to spare. A
  // longer demo needs a longer wait here and in PlayTaught.
  EXPECT_FALSE(shown("ShakeDemo"));
  EXPECT_TRUE(shown("TapTutorial"));

  // This has to be the same process: what is under test is that a run remembers it has already
  // taught.
  Play(d, {{"puzzle", 5}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  d.Send({{"cmd", "wait"}, {"seconds", 6.0}});
  for (const char* name : {"TutorialPanel", "ShakeDemo", "TapTutorial"})
    EXPECT_FALSE(shown(name)) << name;
}

}  // namespace
