#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/services/PushMessaging.h"

// Registers for push messages once per run and logs what arrives (never a token's value).
class NotificationsController : public engine::Component {
  ENGINE_COMPONENT(NotificationsController)
 public:
  static bool& isInitialized() { return engine::World::Current().Get<Started>().isInitialized; }
  static void Initialize();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const engine::PushMessaging::Message& message);
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Creation hook: subscribes to the token and message events.
  void Awake() override;
  // Unsubscribes from both.
  void OnDestroy() override;

 private:
  struct Started {
    bool isInitialized = false;
  };
  engine::Subscription token_, message_;
};
