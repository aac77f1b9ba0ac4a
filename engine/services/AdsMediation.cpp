/*
 * Records ads calls in the current world's state and posts both start-up answers to the main
 * thread instead of calling back directly.
 */
#include "engine/services/AdsMediation.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

Event<const AdsMediation::Configuration&>& AdsMediation::OnSdkInitialized() {
  return state().onSdkInitialized;
}

void AdsMediation::InitializeSdk() {
  // Set before posting, so listeners already find started() true.
  state().started = true;
  MainThread::Post([] { OnSdkInitialized().Invoke(Configuration{}); });
}

void AdsMediation::OpenTestSuite() {
  ++state().testSuiteOpened;
  Log("Ads mediation: test suite opened");
}

void ServicesDependencies::CheckAndFixAsync(std::function<void(bool ok)> done) {
  MainThread::Post([done = std::move(done)] {
    if (done) done(true);
  });
}

}  // namespace engine
