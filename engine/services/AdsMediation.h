#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"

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
  static Event<const Configuration&>& OnSdkInitialized();

  static void SetSdkKey(const std::string& key) { state().hasKey = !key.empty(); }
  static void SetIsAgeRestrictedUser(bool v) { state().ageRestricted = v; }
  static void SetDoNotSell(bool v) { state().doNotSell = v; }
  // "Starts" on the next frame: raises OnSdkInitialized then, on the main thread.
  static void InitializeSdk();
  // The mediation test suite: there is no mediation service here, so opening it is logged
  // ("Ads mediation: test suite opened") and counted, for testers and tests.
  static void OpenTestSuite();
  static int TestSuiteOpenCount() { return state().testSuiteOpened; }

  static bool hasKey() { return state().hasKey; }
  static bool ageRestricted() { return state().ageRestricted; }
  static bool doNotSell() { return state().doNotSell; }
  static bool started() { return state().started; }

 private:
  // What the game asked of it in this world.
  struct State {
    bool hasKey = false, ageRestricted = false, doNotSell = false, started = false;
    int testSuiteOpened = 0;
    Event<const Configuration&> onSdkInitialized;
  };
  static State& state() { return World::Current().Get<State>(); }
};

// The platform services' dependency check: nothing to fix here; it reports on the next frame.
struct ServicesDependencies {
  static void CheckAndFixAsync(std::function<void(bool ok)> done);
};

}  // namespace engine
