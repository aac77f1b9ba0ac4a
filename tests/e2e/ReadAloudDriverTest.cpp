// Read-aloud heard through the driver: "8 + 8 = 16" placed on an easy addition board.
#include <gtest/gtest.h>

#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

std::vector<std::string> VoiceClips(DriverProcess& d) {
  std::vector<std::string> clips;
  json sounds = d.Send({{"cmd", "sounds"}});
  for (auto& s : sounds["sounds"])
    if (s["channel"] == "voice") clips.push_back(s["clip"]);
  return clips;
}

TEST(ReadAloudDriverTest, EightPlusEightIsSixteen) {
  // Past the first board's helps, on a device lying still, so a board stays as it was set up.
  DriverProcess d({"--seed", "5", "--taught"});
  d.Send({{"cmd", "accel"}, {"present", true}, {"x", 0}, {"y", 0}, {"z", -1}});
  json slot, piece;
  // Boards are drawn at random (seeded): play until one asks for 8 + 8.
  for (int board = 0; board < 40 && slot.is_null(); ++board) {
    d.Send({{"cmd", "play"}, {"puzzle", 1}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
    d.Send({{"cmd", "step"}, {"frames", 3}});
    json slots = d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}});
    json pieces = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}});
    for (auto& s : slots["objects"])
      if (s["fields"]["element1"] == 8 && s["fields"]["element2"] == 8) slot = s;
    for (auto& p : pieces["objects"])
      if (p["fields"]["Result"] == 16) piece = p;
  }
  ASSERT_FALSE(slot.is_null());
  ASSERT_FALSE(piece.is_null());

  d.Send({{"cmd", "sounds"}});
  d.Send({{"cmd", "tap"}, {"x", slot["screen"][0]}, {"y", slot["screen"][1]}});
  d.Send({{"cmd", "wait"}, {"seconds", 3}});
  EXPECT_EQ(VoiceClips(d), (std::vector<std::string>{"en_8", "en_plus", "en_8"}));

  for (int i = 0; i < 4 && piece["fields"]["angle"] != 0.0; ++i) {
    d.Send({{"cmd", "tap"}, {"x", piece["screen"][0]}, {"y", piece["screen"][1]}});
    d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
    piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
  }
  d.Send({{"cmd", "drag"}, {"from", piece["screen"]}, {"to", slot["screen"]}});
  d.Send({{"cmd", "wait"}, {"seconds", 5}});
  std::vector<std::string> clips = VoiceClips(d);
  // Each touch of the piece said "16"; the drop then says the fact.
  std::vector<std::string> fact = {"en_8", "en_plus", "en_8", "en_is", "en_16"};
  ASSERT_GE(clips.size(), fact.size() + 1);
  EXPECT_EQ(std::vector<std::string>(clips.end() - 5, clips.end()), fact);
  EXPECT_EQ(clips[clips.size() - 6], "en_16");  // picked up
}

}  // namespace
