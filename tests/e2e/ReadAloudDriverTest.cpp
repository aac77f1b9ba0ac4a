// Read-aloud heard through the driver: "8 + 8 = 16" placed on an easy addition board, in English
// and in a language chosen in the settings (and still spoken after a restart).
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

void Tap(DriverProcess& d, const json& object) {
  d.Send({{"cmd", "tap"}, {"x", object["screen"][0]}, {"y", object["screen"][1]}});
}

struct Sum {
  json slot, piece;
};

// Boards are drawn at random (seeded): play until one asks for 8 + 8. On a device lying still, so
// a board stays as it was set up.
Sum FindEightPlusEight(DriverProcess& d) {
  d.Send({{"cmd", "accel"}, {"present", true}, {"x", 0}, {"y", 0}, {"z", -1}});
  Sum sum;
  for (int board = 0; board < 40 && sum.slot.is_null(); ++board) {
    d.Send({{"cmd", "play"}, {"puzzle", 1}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
    d.Send({{"cmd", "step"}, {"frames", 3}});
    json slots = d.Send({{"cmd", "objects"}, {"component", "EmptyPiece"}});
    json pieces = d.Send({{"cmd", "objects"}, {"component", "FilledPiece"}});
    for (auto& s : slots["objects"])
      if (s["fields"]["element1"] == 8 && s["fields"]["element2"] == 8) sum.slot = s;
    for (auto& p : pieces["objects"])
      if (p["fields"]["Result"] == 16) sum.piece = p;
  }
  return sum;
}

std::vector<std::string> Clips(const std::string& code, std::vector<std::string> words) {
  for (auto& w : words) w = code + "_" + w;
  return words;
}

// Touching the slot reads its sum; the piece, picked up, says its number; dropped home, the fact.
void ExpectFactSpoken(DriverProcess& d, const std::string& code) {
  Sum sum = FindEightPlusEight(d);
  ASSERT_FALSE(sum.slot.is_null());
  ASSERT_FALSE(sum.piece.is_null());
  json piece = sum.piece;

  d.Send({{"cmd", "sounds"}});
  Tap(d, sum.slot);
  d.Send({{"cmd", "wait"}, {"seconds", 3}});
  EXPECT_EQ(VoiceClips(d), Clips(code, {"8", "plus", "8"}));

  for (int i = 0; i < 4 && piece["fields"]["angle"] != 0.0; ++i) {
    Tap(d, piece);
    d.Send({{"cmd", "wait"}, {"seconds", 0.3}});
    piece = d.Send({{"cmd", "find"}, {"path", piece["path"]}})["object"];
  }
  d.Send({{"cmd", "drag"}, {"from", piece["screen"]}, {"to", sum.slot["screen"]}});
  d.Send({{"cmd", "wait"}, {"seconds", 5}});
  std::vector<std::string> clips = VoiceClips(d);
  // Each touch of the piece said "16"; the drop then says the fact.
  std::vector<std::string> fact = Clips(code, {"8", "plus", "8", "is", "16"});
  ASSERT_GE(clips.size(), fact.size() + 1);
  EXPECT_EQ(std::vector<std::string>(clips.end() - 5, clips.end()), fact);
  EXPECT_EQ(clips[clips.size() - 6], code + "_16");  // picked up
}

TEST(ReadAloudDriverTest, EightPlusEightIsSixteen) {
  DriverProcess d({"--seed", "5", "--taught"});
  ExpectFactSpoken(d, "en");
}

// Picks a language the way a parent does: the gallery's menu, the settings, the language list.
void ChooseLanguageInSettings(DriverProcess& d, const std::string& language) {
  d.Send({{"cmd", "wait"}, {"seconds", 1}});
  ASSERT_EQ(d.Send({{"cmd", "scene"}})["name"], "PuzzleSelectScene");
  for (const char* button : {"MenuTab", "SettingsButton", "LanguageButton"}) {
    json found = d.Send({{"cmd", "find"}, {"name", button}});
    ASSERT_EQ(found["ok"], true) << button;
    Tap(d, found["object"]);
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
  }
  json row, texts = d.Send({{"cmd", "objects"}, {"name", "LanguageText"}});
  for (auto& t : texts["objects"])
    if (t["text"] == language) row = t;
  ASSERT_FALSE(row.is_null()) << language;
  Tap(d, row);
  d.Send({{"cmd", "wait"}, {"seconds", 0.5}});
}

TEST(ReadAloudDriverTest, LanguageChosenInTheSettingsIsSpokenAndKeptAfterARestart) {
  testsupport::TempDir dir;
  std::vector<std::string> args = {
      "--seed",           "5", "--taught", "--start-scene", "PuzzleSelectScene", "--data-dir",
      dir.path().string()};
  {
    DriverProcess d(args);
    ChooseLanguageInSettings(d, "Español");
    ExpectFactSpoken(d, "es");
    d.Send({{"cmd", "quit"}});
  }
  DriverProcess again(args);
  Sum sum = FindEightPlusEight(again);
  ASSERT_FALSE(sum.slot.is_null());
  again.Send({{"cmd", "sounds"}});
  Tap(again, sum.slot);
  again.Send({{"cmd", "wait"}, {"seconds", 3}});
  EXPECT_EQ(VoiceClips(again), Clips("es", {"8", "plus", "8"}));
}

}  // namespace
