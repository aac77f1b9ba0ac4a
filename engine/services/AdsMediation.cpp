#include "engine/services/AdsMediation.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
int gOpened = 0;
}

void AdsMediation::OpenTestSuite() {
  ++gOpened;
  Log("Ads mediation: test suite opened");
}

int AdsMediation::TestSuiteOpenCount() {
  return gOpened;
}

}  // namespace engine
