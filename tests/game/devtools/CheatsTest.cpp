/*
 * Tests the hidden tester tools from the tap sequence to the actions behind it. Taps, given as
 * screen sides or as real screen positions, go to CheatUnlocker, which opens a password box once
 * its sequence is complete and reports the outcome through OnCheatSuccess and OnCheatFailed.
 * AllInOneCheats and TestSuiteChecker sit on the same object and act on those results. The
 * remaining tests cover the password file, the two forced crashes and the alert script, which need
 * no tap sequence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/CrashReports.h"
#include "engine/services/NativeAlerts.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/AllInOneCheats.h"
#include "game/devtools/CheatUnlocker.h"
#include "game/devtools/TestScript.h"
#include "game/services/AdsManager.h"
#include "tests/support/GameFixture.h"

namespace {

// The y axis points up, so 490 of 500 is Top and 10 is Bottom. Both 300 of 1000 and 150 of 500 are
// 30 %, which lies in the gap between an outer and the middle band; 150 of 1000 is 15 %, and a tap
// exactly there no longer counts as the outer band.
TEST(CheatUnlockerTest, TapsFallIntoNineRegionsWithGapsBetween) {
  const float w = 1000, h = 500;
  struct Case {
    float x, y;
    ScreenSide side;
  } cases[] = {
      {10, 490, ScreenSide::TopLeft},       {500, 490, ScreenSide::TopCenter},
      {990, 490, ScreenSide::TopRight},     {10, 250, ScreenSide::MiddleLeft},
      {500, 250, ScreenSide::MiddleCenter}, {990, 250, ScreenSide::MiddleRight},
      {10, 10, ScreenSide::BottomLeft},     {500, 10, ScreenSide::BottomCenter},
      {990, 10, ScreenSide::BottomRight},   {300, 10, ScreenSide::None},  // 30 % of the width
      {500, 150, ScreenSide::None},         {150, 10, ScreenSide::None},  // the band edge itself
  };
  for (auto c : cases)
    EXPECT_EQ(CheatUnlocker::GetTapSide({c.x, c.y}, w, h), c.side) << c.x << "," << c.y;
}

// Puts a CheatUnlocker with a short sequence, one top left tap and two bottom right ones, on a new
// object in TestScene and collects its failure messages. Tests add the component that handles the
// passwords themselves.
class CheatsTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow("TestScene");
    host = engine::SceneManager::ActiveScene()->CreateObject("Cheats");
    unlocker = host->AddComponent<CheatUnlocker>();
    unlocker->unlockSeq = {{ScreenSide::TopLeft, 1}, {ScreenSide::BottomRight, 2}};
    failures_ =
        unlocker->OnCheatFailed.Subscribe([this](const std::string& m) { failures.push_back(m); });
  }
  // Enters the whole sequence from SetUp. It must start from the first step with no password box
  // open, because a half-entered sequence would make the first tap wrong and an open box would
  // swallow the taps.
  void Enter() {
    unlocker->HandleTap(ScreenSide::TopLeft);
    unlocker->HandleTap(ScreenSide::BottomRight);
    unlocker->HandleTap(ScreenSide::BottomRight);
  }
  engine::GameObject* host = nullptr;
  CheatUnlocker* unlocker = nullptr;
  std::vector<std::string> failures;
  // Declared after failures, so it is destroyed before the vector its callback writes to.
  engine::Subscription failures_;
};

TEST_F(CheatsTest, WrongSequenceStartsOverAndTheRightOneOpensThePasswordBox) {
  host->AddComponent<AllInOneCheats>();
  // The first tap is right and the second hits a gap, which counts as a wrong tap rather than
  // being ignored and sends the index back to 0.
  unlocker->HandleTap(ScreenSide::TopLeft);
  unlocker->HandleTap(ScreenSide::None);
  EXPECT_EQ(failures, std::vector<std::string>{"Wrong Sequence. Try again."});
  EXPECT_EQ(unlocker->currentIndex, 0);
  Enter();
  ASSERT_TRUE(unlocker->passwordCanvas());
  EXPECT_TRUE(unlocker->isSeqMet);
  EXPECT_TRUE(unlocker->passwordCanvas()->Find("Background/PasswordInputField"));
  unlocker->HandleTap(ScreenSide::MiddleCenter);  // not counted while the box is open
  EXPECT_TRUE(unlocker->isSeqMet);
  EXPECT_EQ(failures.size(), 1u);
  unlocker->CancelPassword();
  Frames(1);
  EXPECT_FALSE(unlocker->passwordCanvas());
  EXPECT_FALSE(unlocker->isSeqMet);
  // Once the bottom right's two taps are counted the index has moved on: a third one fails.
  unlocker->HandleTap(ScreenSide::TopLeft);
  unlocker->HandleTap(ScreenSide::BottomRight);
  unlocker->HandleTap(ScreenSide::BottomRight);
  unlocker->CancelPassword();
  // With two steps the box would open on the second bottom right tap and ignore the third. The
  // added step keeps the sequence unfinished, so the third tap is compared with TopCenter and
  // fails, taking the failures from 1 to 2.
  unlocker->unlockSeq.push_back({ScreenSide::TopCenter, 1});
  unlocker->HandleTap(ScreenSide::TopLeft);
  unlocker->HandleTap(ScreenSide::BottomRight);
  unlocker->HandleTap(ScreenSide::BottomRight);
  unlocker->HandleTap(ScreenSide::BottomRight);
  EXPECT_EQ(failures.size(), 2u);
}

// The same three taps as in Enter(), but sent as screen positions, so that input handling and
// GetTapSide() are covered as well.
TEST_F(CheatsTest, RealTapsOnTheScreenCount) {
  host->AddComponent<AllInOneCheats>();
  Tap({20, 520});
  Tap({940, 20});
  Tap({940, 20});
  EXPECT_TRUE(unlocker->passwordCanvas());
}

// PasswordFor() gives an empty string for a password that is not set, so an empty entry must not
// be taken as a match. One Enter() serves all three tries because a wrong password keeps the box
// open.
TEST_F(CheatsTest, NoPasswordSetRefusesEveryPassword) {
  host->AddComponent<AllInOneCheats>();  // no tester settings: no passwords
  Enter();
  for (const char* typed : {"", "1234", "password"}) unlocker->SubmitPassword(typed);
  EXPECT_EQ(failures, std::vector<std::string>(3, "Wrong Password."));
  EXPECT_TRUE(unlocker->passwordCanvas());  // left open for another try
}

TEST_F(CheatsTest, PasswordRunsTheLaterOfTwoEqualEntries) {
  std::vector<std::string> ran;
  auto* cheats = host->AddComponent<AllInOneCheats>();
  // The table is replaced while the component is off, so that it is enabled with all three entries
  // already in place.
  cheats->SetEnabled(false);
  cheats->cheatsData = {{"bloom", [&] { ran.push_back("first"); }},
                        {"other", [&] { ran.push_back("other"); }},
                        {"bloom", [&] { ran.push_back("second"); }}};
  cheats->SetEnabled(true);
  int successes = 0;
  auto sub = unlocker->OnCheatSuccess.Subscribe([&] { ++successes; });
  Enter();
  // Typed into the box and confirmed with its OK button.
  auto* field = unlocker->passwordCanvas()
                    ->Find("Background/PasswordInputField")
                    ->GetComponent<engine::InputField>();
  field->SetText("bloom");
  unlocker->passwordCanvas()->Find("Background/OkButton")->GetComponent<engine::Button>()->Click();
  Frames(1);
  // Both "bloom" entries fit the typed text, yet one action runs and one success is reported.
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(unlocker->passwordCanvas());
  EXPECT_TRUE(failures.empty());
}

TEST_F(CheatsTest, TestSuiteCheckerOpensTheSuiteOnSuccessAndLogsFailures) {
  unlocker->AllPasswords = {"suite"};
  host->AddComponent<TestSuiteChecker>();
  // The count is compared with its value at the start, so suites opened earlier do not matter.
  int before = engine::AdsMediation::TestSuiteOpenCount();
  engine::TakeLogLines();
  // Before the ads layer has started there is no suite to show, and the tester is told so.
  Enter();
  unlocker->SubmitPassword("suite");
  EXPECT_EQ(engine::AdsMediation::TestSuiteOpenCount(), before);
  auto early = engine::TakeLogLines();
  EXPECT_NE(std::find(early.begin(), early.end(),
                      "Ads test suite not opened: the ads layer has not started yet"),
            early.end());

  AdsManager::Initialize(false);  // as the start-up services do
  Frames(1);
  ASSERT_TRUE(AdsManager::isInitialized());
  engine::TakeLogLines();
  // A wrong first tap, made to get a failure message into the log. It leaves the sequence at its
  // start, so Enter() can follow directly.
  unlocker->HandleTap(ScreenSide::MiddleCenter);
  Enter();
  unlocker->SubmitPassword("suite");
  EXPECT_EQ(engine::AdsMediation::TestSuiteOpenCount(), before + 1);
  auto lines = engine::TakeLogLines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "Sequence failed because Wrong Sequence. Try again."),
      lines.end());
}

TEST_F(CheatsTest, PasswordsComeFromTheTesterSettings) {
  EXPECT_EQ(TesterSettings::PasswordFor("ForceCrash"), "");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before PasswordFor() reads it. The file is rewritten below without any reload call, so
  // each lookup has to see its current content.
  std::ofstream(engine::PersistentDataPath() / TesterSettings::kFileName)
      << R"({"passwords": {"ForceCrash": "crash-please", "ForceCrash2": 7}})";
  EXPECT_EQ(TesterSettings::PasswordFor("ForceCrash"), "crash-please");
  EXPECT_EQ(TesterSettings::PasswordFor("ForceCrash2"), "");  // not a string
  std::ofstream(engine::PersistentDataPath() / TesterSettings::kFileName) << "{broken";
  EXPECT_EQ(TesterSettings::PasswordFor("ForceCrash"), "");
}

TEST_F(CheatsTest, ForceCrashWritesANonFatalReport) {
  // Reports go to this test's own data folder, so the file holds just the two lines written here,
  // one for each call.
  engine::CrashReports::SetFolder(dataDir->path());
  AllInOneCheats::ForceCrash();
  AllInOneCheats::ForceCrash();
  std::ifstream in(dataDir->path() / engine::CrashReports::kReportFile);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_NE(line.find("Test Crash at platform Linux at DateTime "), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 2);
  engine::CrashReports::SetFolder({});
}

TEST(CrashReportsDeathTest, NativeCrashEndsTheProcessAfterWritingItsReport) {
  testsupport::TempDir dir;
  engine::CrashReports::SetFolder(dir.path());
  // The block runs in a child process, so neither the handler nor the crash touches the test
  // process, which afterwards reads the file the child left behind. Signal 6 is SIGABRT on Linux.
  EXPECT_DEATH(
      {
        engine::CrashReports::InstallCrashHandler();
        AllInOneCheats::ForceCrash2();
      },
      "");
  std::ifstream in(dir.path() / engine::CrashReports::kNativeCrashFile);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "native crash: signal 6");
  engine::CrashReports::SetFolder({});
}

TEST_F(CheatsTest, TestScriptShowsTheFourAlertsAndLogsTheirResults) {
  // The script is part of TestScene, which SetUp has loaded.
  auto* script = engine::SceneManager::FindObjectOfType<TestScript>();
  ASSERT_TRUE(script);
  EXPECT_FALSE(script->iOSObjects.front()->activeSelf());  // not on this platform
  engine::NativeAlerts::Take();
  // Answers each alert at once with its last button: two buttons give index 1, three give index 2,
  // which is where the clickedIndex values below come from.
  engine::NativeAlerts::presenter() = [](const engine::NativeAlerts::Shown& a,
                                         std::function<void(int)> answer) {
    answer(static_cast<int>(a.buttons.size()) - 1);
  };
  // Empties the log first, since the lines are compared as a whole list at the end.
  engine::TakeLogLines();
  script->ShowIosAlert();
  script->ShowAndroidTwoButtonAlert();
  script->ShowAndroidThreeButtonAlert();
  script->ShowAndroidListAlert();
  auto alerts = engine::NativeAlerts::Take();
  ASSERT_EQ(alerts.size(), 4u);
  EXPECT_EQ(alerts[1].title, "Android +ve -ve Alert");
  EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"Negative", "Positive"}));
  EXPECT_EQ(alerts[2].buttons.back(), "Neutral");
  EXPECT_EQ(alerts[3].title, "Android custom buttons title");
  EXPECT_EQ(engine::TakeLogLines(),
            (std::vector<std::string>{"AlertView callback tag= 10 clickedIndex= 2",
                                      "AlertView callback tag= 11 clickedIndex= 1",
                                      "AlertView callback tag= 12 clickedIndex= 2",
                                      "AlertView callback tag= 13 clickedIndex= 2"}));
}

}  // namespace
