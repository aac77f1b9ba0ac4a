#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// The ads mediation layer. It records what the game asked of it and shows nothing: this build
// never shows an advertisement. The key is kept only to say whether one was set; it is never
// logged or reported.
class AdsMediation {
 public:
  AdsMediation() = delete;
  struct Configuration {
    std::string consentDialogState = "Unknown";
  };
  static inline Event<const Configuration&> OnSdkInitialized;

  static void SetSdkKey(const std::string& key) { hasKey_ = !key.empty(); }
  static void SetIsAgeRestrictedUser(bool v) { ageRestricted_ = v; }
  static void SetDoNotSell(bool v) { doNotSell_ = v; }
  // "Starts" on the next frame: raises OnSdkInitialized then, on the main thread.
  static void InitializeSdk();
  // The mediation test suite: there is no mediation service here, so opening it is logged
  // ("Ads mediation: test suite opened") and counted, for testers and tests.
  static void OpenTestSuite();
  static int TestSuiteOpenCount() { return debuggerShown_; }

  static bool hasKey() { return hasKey_; }
  static bool ageRestricted() { return ageRestricted_; }
  static bool doNotSell() { return doNotSell_; }
  static bool started() { return started_; }

 private:
  static const bool resetWithWorlds_;
  static inline bool hasKey_ = false, ageRestricted_ = false, doNotSell_ = false, started_ = false;
  static inline int debuggerShown_ = 0;
};

// The platform services' dependency check: nothing to fix here; it reports on the next frame.
struct ServicesDependencies {
  static void CheckAndFixAsync(std::function<void(bool ok)> done);
};

}  // namespace engine
