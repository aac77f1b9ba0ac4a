/*
 * Brings up the mediation layer through one component that outlives scene changes. Initialize
 * creates it, subscribes it to the layer's start event, passes the key and privacy flags, and then
 * starts the layer. The event sets isInitialized, which ShowMediationTestSuite requires. The flags
 * and the instance reference are shared per world, not held in the component.
 */
#include "game/services/AdsManager.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

std::string AdsManager::appId() {
  // getenv gives null for an unset variable, and a std::string must not be built from null, so
  // that case becomes an empty key.
  const char* key = std::getenv("NUMBLOOM_ADS_SDK_KEY");
  return key ? key : "";
}

void AdsManager::Initialize(bool useTestIds) {
  // Stored ahead of the early return, so a repeated call still updates the flag although it
  // creates nothing.
  isServingTestIds() = useTestIds;
  if (sharedInstance()) return;
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  engine::GameObject* object =
      (scene ? *scene : engine::SceneManager::PersistentScene()).CreateObject("AdsManager");
  auto* manager = object->AddComponent<AdsManager>();
  sharedInstance() = manager;
  engine::DontDestroyOnLoad(object);
  engine::Ref<AdsManager> self(manager);
  // Subscribed before InitializeSdk, so a start event raised during that call is not missed. The
  // handler tests its Ref at each event instead of relying on a raw pointer.
  manager->initialized_ = engine::AdsMediation::OnSdkInitialized().Subscribe(
      [self](const engine::AdsMediation::Configuration& c) {
        if (self) self->OnSdkInitialized(c);
      });
  engine::AdsMediation::SetSdkKey(appId());
  engine::AdsMediation::SetIsAgeRestrictedUser(true);
  engine::AdsMediation::SetDoNotSell(true);
  engine::AdsMediation::InitializeSdk();
}

void AdsManager::OnSdkInitialized(const engine::AdsMediation::Configuration& configuration) {
  engine::Log("Ads SDK initialized, consent dialog state: " + configuration.consentDialogState);
  isInitialized() = true;
}

void AdsManager::ShowMediationTestSuite() {
  // Only a started layer has a test suite to show; a tester who asks too early is told why.
  if (!isInitialized()) {
    engine::Log("Ads test suite not opened: the ads layer has not started yet");
    return;
  }
  engine::AdsMediation::OpenTestSuite();
}

void AdsManager::OnDestroy() {
  initialized_.Reset();
  // A component that is not the registered instance leaves the shared reference alone when it is
  // destroyed.
  if (sharedInstance().Get() == this) sharedInstance().Reset();
}

void AdsManager::DescribeFields(nlohmann::json& out) const {
  out["isInitialized"] = isInitialized();
  out["isServingTestIds"] = isServingTestIds();
  out["hasSdkKey"] = engine::AdsMediation::hasKey();
  out["ageRestricted"] = engine::AdsMediation::ageRestricted();
  out["doNotSell"] = engine::AdsMediation::doNotSell();
  out["started"] = engine::AdsMediation::started();
}
