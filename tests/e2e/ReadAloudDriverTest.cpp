// Read-aloud heard through the driver: a sum read from its slot, then placed with its piece.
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

TEST(ReadAloudDriverTest, ASumIsReadAndItsFactIsSaidOnTheDrop) {
  // Past the first board's helps, on a device lying still, so the board stays as it was set up.
  DriverProcess d({"--seed", "5", "--taught"});
  d.Send({{"cmd", "accel"}, {"present", true}, {"x", 0}, {"y", 0}, {"z", -1}});
  d.Send({{"cmd", "play"}, {"puzzle", 1}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
  d.Send({{"cmd", "step"}, {"frames", 3}});
  json slot, piece;
  json slots = d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}});
  json pieces = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}});
  // Whichever sum the seed gives the first slot (the scenes before the board draw from the same
  // random source).
  slot = slots["objects"][0];
  std::string a = "en_" + std::to_string(slot["fields"]["element1"].get<int>());
  std::string b = "en_" + std::to_string(slot["fields"]["element2"].get<int>());
  std::string sum = "en_" + std::to_string(slot["fields"]["Result"].get<int>());
  for (auto& p : pieces["objects"])
    if (p["fields"]["Result"] == slot["fields"]["Result"]) piece = p;
  ASSERT_FALSE(piece.is_null());

  d.Send({{"cmd", "sounds"}});
  d.Send({{"cmd", "tap"}, {"x", slot["screen"][0]}, {"y", slot["screen"][1]}});
  d.Send({{"cmd", "wait"}, {"seconds", 3}});
  EXPECT_EQ(VoiceClips(d), (std::vector<std::string>{a, "en_plus", b}));

  for (int i = 0; i < 4 && piece["fields"]["angle"] != 0.0; ++i) {
    d.Send({{"cmd", "tap"}, {"x", piece["screen"][0]}, {"y", piece["screen"][1]}});
    d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
    piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
  }
  d.Send({{"cmd", "drag"}, {"from", piece["screen"]}, {"to", slot["screen"]}});
  d.Send({{"cmd", "wait"}, {"seconds", 5}});
  std::vector<std::string> clips = VoiceClips(d);
  // Each touch of the piece said its number; the drop then says the fact.
  std::vector<std::string> fact = {a, "en_plus", b, "en_is", sum};
  ASSERT_GE(clips.size(), fact.size() + 1);
  EXPECT_EQ(std::vector<std::string>(clips.end() - 5, clips.end()), fact);
  EXPECT_EQ(clips[clips.size() - 6], sum);  // picked up
}

}  // namespace
