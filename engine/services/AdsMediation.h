#pragma once

namespace engine {

// The ads mediation layer. There is no mediation service on this platform; opening the test suite
// is logged ("Ads mediation: test suite opened") and counted so testers and tests see it happen.
struct AdsMediation {
  static void OpenTestSuite();
  static int TestSuiteOpenCount();
};

}  // namespace engine
