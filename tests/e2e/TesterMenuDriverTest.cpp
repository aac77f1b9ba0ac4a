// The hidden tester menu in the real game: the secret taps on the home screen, the password box,
// and the testers' actions with their passwords from the tester settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/scenes/SceneNames.h"
#include "tests/support/DriverProcess.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// Top left twice, top right twice, bottom right, bottom left; then the password.
void Unlock(DriverProcess& d, const std::string& password) {
  for (auto [x, y] : {std::pair{30, 520}, {30, 520}, {930, 520}, {930, 520}, {930, 20}, {30, 20}})
    d.Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
  json field = d.Send({{"cmd", "find"}, {"name", "PasswordInputField"}});
  ASSERT_EQ(field["ok"], true) << "no password box";
  d.Send(
      {{"cmd", "tap"}, {"x", field["object"]["screen"][0]}, {"y", field["object"]["screen"][1]}});
  d.Send({{"cmd", "text"}, {"text", password}});
  json ok = d.Send({{"cmd", "find"}, {"name", "OkButton"}})["object"];
  d.Send({{"cmd", "tap"}, {"x", ok["screen"][0]}, {"y", ok["screen"][1]}});
}

TEST(TesterMenuDriverTest, PasswordsFromTheSettingsRunTheTestersActions) {
  DriverProcess d({"--seed", "2", "--start-scene", QV::scenes::kPuzzleSelect});
  d.Send({{"cmd", "step"}, {"frames", 5}});
  // Without tester settings every password is refused and the box stays open.
  Unlock(d, "anything");
  EXPECT_EQ(d.Send({{"cmd", "find"}, {"name", "PasswordInputField"}})["ok"], true);
  json cancel = d.Send({{"cmd", "find"}, {"name", "CancelButton"}})["object"];
  d.Send({{"cmd", "tap"}, {"x", cancel["screen"][0]}, {"y", cancel["screen"][1]}});

  std::ofstream(d.dataDir() / "tester.json")
      << R"({"passwords": {"ForceCrash": "bloom-report", "ForceCrash2": "bloom-native"}})";
  d.Send({{"cmd", "load_scene"}, {"name", "PuzzleSelectScene"}});
  d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
  Unlock(d, "bloom-report");
  d.Send({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(d.Send({{"cmd", "find"}, {"name", "PasswordInputField"}})["ok"], false);
  std::ifstream report(d.dataDir() / "crash_reports.log");
  std::string line;
  std::getline(report, line);
  EXPECT_NE(line.find("Test Crash at platform Linux at DateTime "), std::string::npos) << line;

  Unlock(d, "bloom-native");
  EXPECT_TRUE(d.Send({{"cmd", "step"}}).is_null());  // the process is gone
  EXPECT_EQ(d.Finish(), -1);                         // ended by a signal, not an exit
  std::ifstream native(d.dataDir() / "native_crash.txt");
  std::getline(native, line);
  EXPECT_EQ(line, "native crash: signal 6");
}

}  // namespace
