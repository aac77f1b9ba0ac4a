// Whole boards played without a single drag: by taps with tap-to-place on, by the keyboard alone,
// and by one key with the focus scanning by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

json Objects(DriverProcess& d, const std::string& component) {
  return d.Send({{"cmd", "objects"}, {"component", component}})["objects"];
}

json Find(DriverProcess& d, const json& path) {
  return d.Send({{"cmd", "find"}, {"path", path}})["object"];
}

void Key(DriverProcess& d, const std::string& key) {
  ASSERT_EQ(d.Send({{"cmd", "key"}, {"key", key}})["ok"], true) << key;
}

void Wait(DriverProcess& d, double seconds) {
  d.Send({{"cmd", "wait"}, {"seconds", seconds}});
}

// The one object reporting the keyboard focus among the board's pieces, sums and buttons.
json Focused(DriverProcess& d) {
  json found;
  for (const char* c : {"FilledPiece", "EmptyPiece", "Button"})
    for (const json& o : Objects(d, c))
      if (o.value("focused", false)) {
        EXPECT_TRUE(found.is_null()) << "two objects have the focus";
        found = o;
      }
  return found;
}

// The slot whose sum the piece answers.
json SlotFor(DriverProcess& d, const json& piece) {
  for (const json& s : Objects(d, "EmptyPiece"))
    if (s["fields"]["Result"] == piece["fields"]["Result"] && s["fields"]["IsAvailable"] == true)
      return s;
  return {};
}

int Placed(DriverProcess& d) {
  return d.Send({{"cmd", "find"}, {"name", "GameController"}})["object"]["fields"]["placedPieces"];
}

json Picker(DriverProcess& d) {
  return d.Send({{"cmd", "find"}, {"name", "GameController"}})["object"]["fields"];
}

void StartBoard(DriverProcess& d) {
  ASSERT_EQ(
      d.Send(
          {{"cmd", "play"}, {"puzzle", 5}, {"mode", "kAddition"}, {"difficulty", "kEasy"}})["ok"],
      true);
  Wait(d, 2.0);  // set up and shuffled
}

// No piece is ever left lifted once the board is done, and nothing was dragged.
void ExpectFinished(DriverProcess& d) {
  EXPECT_EQ(Placed(d), 16);
  for (const json& p : Objects(d, "FilledPiece")) {
    EXPECT_EQ(p["fields"]["isPicked"], false);
    EXPECT_EQ(p["fields"]["isPlacedCorrectly"], true);
  }
}

TEST(PlayWithoutDragTest, TapsAloneFinishABoardWithTapToPlace) {
  DriverProcess d({"--seed", "7", "--taught"});
  d.Send({{"cmd", "set_pref"}, {"key", "TapToPlaceKey"}, {"int", 1212}});
  StartBoard(d);
  auto tap = [&](const json& o) {
    d.Send({{"cmd", "tap"}, {"x", o["screen"][0]}, {"y", o["screen"][1]}});
  };

  // A wrong sum first: the piece flies home and is no longer held.
  json first = Objects(d, "FilledPiece")[0];
  tap(first);
  EXPECT_EQ(Picker(d)["picked"], first["name"]);
  json wrong;
  for (const json& s : Objects(d, "EmptyPiece"))
    if (s["fields"]["Result"] != first["fields"]["Result"]) wrong = s;
  tap(wrong);
  Wait(d, 1.5);
  json back = Find(d, first["path"]);
  EXPECT_EQ(back["fields"]["isPlacedCorrectly"], false);
  EXPECT_NEAR(back["position"][0].get<double>(), first["position"][0].get<double>(), 1e-3);
  EXPECT_EQ(Picker(d)["picked"], "");

  // A tap beside everything lets a picked piece go.
  tap(first);
  d.Send({{"cmd", "tap"}, {"x", 480}, {"y", 5}});
  EXPECT_EQ(Find(d, first["path"])["fields"]["isPicked"], false);

  for (json piece : Objects(d, "FilledPiece")) {
    tap(piece);  // picks it up
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPicked"], true);
    for (int turn = 0; turn < 4 && Find(d, piece["path"])["fields"]["angle"] != 0.0; ++turn) {
      tap(Find(d, piece["path"]));  // a tap on the picked piece turns it
      Wait(d, 0.3);
    }
    tap(SlotFor(d, piece));
    Wait(d, 0.6);
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPlacedCorrectly"], true) << piece["name"];
  }
  ExpectFinished(d);
}

// Arrow presses from the focused object towards the target until it has the focus: along the
// longer way first, and the other way whenever a press did not bring the focus nearer (placed
// sums drop out of the walk, so a straight line may be cut).
void WalkTo(DriverProcess& d, const json& target) {
  bool otherWay = false;
  double last = 1e9;
  for (int i = 0; i < 16; ++i) {
    json f = Focused(d);
    ASSERT_FALSE(f.is_null());
    if (f["path"] == target["path"]) return;
    double dx = target["screen"][0].get<double>() - f["screen"][0].get<double>();
    double dy = target["screen"][1].get<double>() - f["screen"][1].get<double>();
    double distance = std::hypot(dx, dy);
    if (distance >= last) otherWay = !otherWay;
    last = distance;
    bool across = (std::abs(dx) > std::abs(dy)) != otherWay;
    if (across && std::abs(dx) < 1) across = false;
    if (!across && std::abs(dy) < 1) across = true;
    Key(d, across ? (dx > 0 ? "right" : "left") : (dy > 0 ? "up" : "down"));
  }
  FAIL() << "the arrows never reached " << target["name"];
}

TEST(PlayWithoutDragTest, TheKeyboardAloneFinishesABoard) {
  DriverProcess d({"--seed", "8", "--taught"});
  StartBoard(d);
  EXPECT_TRUE(Focused(d).is_null());  // no ring before a key is used
  for (int placed = 0; placed < 16; ++placed) {
    // Tab over the pieces to any loose one.
    json piece;
    for (int i = 0; i < 40 && piece.is_null(); ++i) {
      Key(d, "tab");
      json f = Focused(d);
      if (f.contains("fields") && f["fields"].value("CanMove", false)) piece = f;
    }
    ASSERT_FALSE(piece.is_null());
    for (int turn = 0; turn < 4 && Find(d, piece["path"])["fields"]["angle"] != 0.0; ++turn) {
      Key(d, "space");
      Wait(d, 0.3);
    }
    Key(d, "return");
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPicked"], true);
    // Escape puts it back instead of asking to leave; Return picks it again.
    Key(d, "escape");
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPicked"], false);
    ASSERT_EQ(d.Send({{"cmd", "find"}, {"name", "GamePlayQuitPanel"}})["ok"], false);
    Key(d, "return");
    WalkTo(d, SlotFor(d, piece));
    Key(d, "return");
    Key(d, "return");  // a second press while it flies does nothing
    Wait(d, 0.6);
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPlacedCorrectly"], true) << piece["name"];
  }
  ExpectFinished(d);
}

TEST(PlayWithoutDragTest, OneKeyWithScanningFinishesABoard) {
  DriverProcess d({"--seed", "9", "--taught"});
  d.Send({{"cmd", "set_pref"}, {"key", "OneSwitchKey"}, {"int", 1212}});
  d.Send({{"cmd", "set_pref"}, {"key", "ScanTenthsKey"}, {"int", 10}});
  StartBoard(d);
  // Waits for the scan to reach an object the test wants, then presses the one key.
  auto selectWhen = [&](auto wanted) {
    for (int i = 0; i < 120; ++i) {
      json f = Focused(d);
      if (!f.is_null() && wanted(f)) {
        Key(d, "space");
        return f;
      }
      Wait(d, 0.5);
    }
    ADD_FAILURE() << "the scan never reached what was wanted";
    return json();
  };
  // The scan moves on by itself: two looks one step apart see two different objects.
  json a = Focused(d);
  Wait(d, 1.0);
  EXPECT_NE(Focused(d)["path"], a["path"]);

  for (int placed = 0; placed < 16; ++placed) {
    json piece = selectWhen([](const json& f) { return f["fields"].value("CanMove", false); });
    ASSERT_FALSE(piece.is_null());
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPicked"], true);
    while (Find(d, piece["path"])["fields"]["angle"] != 0.0) {
      selectWhen([&](const json& f) { return f["path"] == piece["path"]; });  // turns it
      Wait(d, 0.3);
    }
    json slot = SlotFor(d, piece);
    selectWhen([&](const json& f) { return f["path"] == slot["path"]; });
    Wait(d, 0.6);
    ASSERT_EQ(Find(d, piece["path"])["fields"]["isPlacedCorrectly"], true) << piece["name"];
  }
  ExpectFinished(d);
}

// Switching a mode in the middle of a board never leaves a piece stuck lifted.
TEST(PlayWithoutDragTest, SwitchingModesMidBoardLeavesNoPieceLifted) {
  DriverProcess d({"--seed", "7", "--taught"});
  d.Send({{"cmd", "set_pref"}, {"key", "TapToPlaceKey"}, {"int", 1212}});
  StartBoard(d);
  json pieces = Objects(d, "FilledPiece");
  auto tap = [&](const json& o) {
    d.Send({{"cmd", "tap"}, {"x", o["screen"][0]}, {"y", o["screen"][1]}});
  };
  auto lifted = [&](const json& piece) {
    json p = Find(d, piece["path"]);
    return p["fields"]["isPicked"] == true || p["scale"][0].get<double>() > 1.0;
  };
  // Tap-to-place turned off under a tapped pick: the piece goes back.
  tap(pieces[0]);
  ASSERT_TRUE(lifted(pieces[0]));
  d.Send({{"cmd", "set_pref"}, {"key", "TapToPlaceKey"}, {"int", 0}});
  Wait(d, 0.1);
  EXPECT_FALSE(lifted(pieces[0]));
  // A drag of another piece while one is held by the keys lets the held one go.
  Key(d, "tab");
  Key(d, "return");
  json held = Focused(d);
  ASSERT_TRUE(lifted(held));
  json other = pieces[0]["path"] == held["path"] ? pieces[1] : pieces[0];
  d.Send({{"cmd", "drag"}, {"from", other["screen"]}, {"to", {480, 30}}});
  Wait(d, 1.0);
  EXPECT_FALSE(lifted(held));
  EXPECT_FALSE(lifted(other));
  // One switch turned on under a held piece keeps it held and scans its sums.
  Key(d, "tab");
  Key(d, "return");
  held = Focused(d);
  ASSERT_TRUE(lifted(held));
  d.Send({{"cmd", "set_pref"}, {"key", "OneSwitchKey"}, {"int", 1212}});
  Wait(d, 3.2);
  EXPECT_TRUE(lifted(held));
  EXPECT_TRUE(Focused(d)["fields"].contains("IsAvailable"));  // a sum has the focus
  d.Send({{"cmd", "set_pref"}, {"key", "OneSwitchKey"}, {"int", 0}});
  Wait(d, 0.1);
  Key(d, "escape");
  EXPECT_FALSE(lifted(held));
  EXPECT_EQ(Picker(d)["picked"], "");
}

}  // namespace
