#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/AdsMediation.h"

// Starts the ads mediation layer (age-restricted, do-not-sell) so testers can open its test
// suite. No advertisement is ever shown in this build.
class AdsManager : public engine::Component {
  ENGINE_COMPONENT(AdsManager)
 public:
  static engine::Ref<AdsManager>& sharedInstance() { return shared().sharedInstance; }
  static bool& isInitialized() { return shared().isInitialized; }
  static bool& isServingTestIds() { return shared().isServingTestIds; }
  // The key issued by the mediation service is a setting (NUMBLOOM_ADS_SDK_KEY), never built in,
  // logged or shown.
  static std::string appId();

  static void Initialize(bool useTestIds);
  // The testers' mediation test suite (the hidden tester menu).
  static void ShowMediationTestSuite();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Stops listening to the layer.
  void OnDestroy() override;

 private:
  struct Shared {
    engine::Ref<AdsManager> sharedInstance;
    bool isInitialized = false;
    bool isServingTestIds = false;
  };
  static Shared& shared() { return engine::World::Current().Get<Shared>(); }
  void OnSdkInitialized(const engine::AdsMediation::Configuration& configuration);
  engine::Subscription initialized_;
};
