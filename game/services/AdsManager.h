#pragma once

// The ads mediation as far as this build needs it: the testers' mediation test suite.
struct AdsManager {
  static void ShowMediationTestSuite();
};
