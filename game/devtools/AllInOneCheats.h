#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CheatUnlocker;

struct CheatData {
  std::string password;
  std::function<void()> targetMethod;
};

// Password -> tester action. Sits beside a CheatUnlocker; the later of two entries with the same
// password wins.
class AllInOneCheats : public engine::Component {
  ENGINE_COMPONENT(AllInOneCheats)
 public:
  std::vector<CheatData> cheatsData;

  static void ShowMediationTestSuite();
  // A non-fatal report through the crash reporting, with the platform and the local time.
  static void ForceCrash();
  // Ends the process abnormally; the crash handler leaves a report file behind.
  static void ForceCrash2();
  void OnCheatSuccessWithPassword(const std::string& password);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription success_, failed_;
};

// Any success opens the ads mediation test suite; failures are logged.
class TestSuiteChecker : public engine::Component {
  ENGINE_COMPONENT(TestSuiteChecker)
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription success_, failed_;
};

// The testers' passwords are a setting, never part of the game: "tester.json" in the data folder,
// {"passwords": {"<action>": "<password>", ...}}. Without it every password is refused.
struct TesterSettings {
  static constexpr const char* kFileName = "tester.json";
  // Empty when the file, the action or a usable (non-empty) password is missing.
  static std::string PasswordFor(const std::string& action);
};
