#include "game/services/AdsManager.h"

#include "engine/services/AdsMediation.h"

void AdsManager::ShowMediationTestSuite() {
  engine::AdsMediation::OpenTestSuite();
}
