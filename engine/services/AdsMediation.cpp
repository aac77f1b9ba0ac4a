#include "engine/services/AdsMediation.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"

namespace engine {

// What the game asked of the mediation layer in one world is not seen in the next.
const bool AdsMediation::resetWithWorlds_ = RegisterWorldReset([] {
  hasKey_ = ageRestricted_ = doNotSell_ = started_ = false;
  debuggerShown_ = 0;
  OnSdkInitialized.Clear();
});

void AdsMediation::InitializeSdk() {
  started_ = true;
  MainThread::Post([] { OnSdkInitialized.Invoke(Configuration{}); });
}

void AdsMediation::OpenTestSuite() {
  ++debuggerShown_;
  Log("Ads mediation: test suite opened");
}

void ServicesDependencies::CheckAndFixAsync(std::function<void(bool ok)> done) {
  MainThread::Post([done = std::move(done)] {
    if (done) done(true);
  });
}

}  // namespace engine
