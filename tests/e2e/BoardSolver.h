#pragma once
#include <map>

#include "tests/support/DriverProcess.h"

namespace testsupport {

// Plays the board on screen like a child would: each piece tapped upright, then dragged onto the
// slot with its sum.
inline void SolveBoard(DriverProcess& d) {
  using nlohmann::json;
  std::map<int, json> slotFor;
  json slots = d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}})["objects"];
  for (auto& s : slots) slotFor[s["fields"]["Result"].get<int>()] = s;
  json pieces = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}})["objects"];
  for (json piece : pieces) {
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
