#pragma once
#include <map>

#include "tests/support/DriverProcess.h"

namespace testsupport {

// The first board of a run teaches first: a child listens and presses next through the tutorial,
// then the board is shuffled (at once without an accelerometer, after the shaken phone with one).
inline void FinishFirstUseHelps(DriverProcess& d) {
  using nlohmann::json;
  auto shown = [&](const char* name) {
    json reply = d.Send({{"cmd", "find"}, {"name", name}});
    return reply["ok"] == true && reply["object"]["active"] == true;
  };
  for (int i = 0; i < 8 && shown("TutorialPanel"); ++i) {
    json next = d.Send({{"cmd", "find"}, {"name", "NextButton"}})["object"];
    d.Send({{"cmd", "tap"}, {"x", next["screen"][0]}, {"y", next["screen"][1]}});
  }
  for (int i = 0; i < 30 && shown("ShakeDemo"); ++i) d.Send({{"cmd", "wait"}, {"seconds", 0.25}});
  d.Send({{"cmd", "wait"}, {"seconds", 1.0}});  // the shuffle settles
}

// Plays the board on screen like a child would: each piece tapped upright, then dragged onto the
// slot with its sum; only the first `pieces` of them for a board left unfinished.
inline void SolveBoard(DriverProcess& d, size_t pieces = 16) {
  using nlohmann::json;
  FinishFirstUseHelps(d);
  std::map<int, json> slotFor;
  json slots = d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}})["objects"];
  for (auto& s : slots) slotFor[s["fields"]["Result"].get<int>()] = s;
  json loose = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}})["objects"];
  for (json piece : loose) {
    if (pieces-- == 0) break;
    for (int turn = 0; turn < 4; ++turn) {
      piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
      if (piece["fields"]["angle"] == 0.0) break;
      d.Send({{"cmd", "tap"}, {"x", piece["screen"][0]}, {"y", piece["screen"][1]}});
      d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
    }
    piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
    json slot = slotFor[piece["fields"]["Result"].get<int>()];
    d.Send({{"cmd", "drag"}, {"from", piece["screen"]}, {"to", slot["screen"]}});
  }
}

}  // namespace testsupport
