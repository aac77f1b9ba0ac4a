#include "engine/services/AdsMediation.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

void AdsMediation::InitializeSdk() {
  started_ = true;
  MainThread::Post([] { OnSdkInitialized.Invoke(Configuration{}); });
}

void AdsMediation::OpenTestSuite() {
  ++debuggerShown_;
  Log("Ads mediation: test suite opened");
}

void AdsMediation::ResetForTests() {
  hasKey_ = ageRestricted_ = doNotSell_ = started_ = false;
  OnSdkInitialized.Clear();
}

void ServicesDependencies::CheckAndFixAsync(std::function<void(bool ok)> done) {
  MainThread::Post([done = std::move(done)] {
    if (done) done(true);
  });
}

}  // namespace engine
