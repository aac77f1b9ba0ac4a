/*
 * Sets up one persistent object that listens for push events. Initialize creates it, Awake makes
 * the two subscriptions, and OnDestroy drops them. The started flag belongs to the world and is
 * not cleared on destruction, so Initialize does not create a replacement within the same world.
 */
#include "game/services/NotificationsController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void NotificationsController::Initialize() {
  if (isInitialized()) return;
  isInitialized() = true;
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  engine::GameObject* object = (scene ? *scene : engine::SceneManager::PersistentScene())
                                   .CreateObject("NotificationsController");
  object->AddComponent<NotificationsController>();
  engine::DontDestroyOnLoad(object);
}

void NotificationsController::Awake() {
  engine::Ref<NotificationsController> self(this);
  // Both handlers hold a Ref and test it before calling, so an event that finds the component gone
  // does nothing.
  token_ = engine::PushMessaging::OnTokenReceived().Subscribe([self](const std::string& token) {
    if (self) self->OnTokenReceived(token);
  });
  message_ = engine::PushMessaging::OnMessageReceived().Subscribe(
      [self](const engine::PushMessaging::Message& m) {
        if (self) self->OnMessageReceived(m);
      });
  ++engine::PushMessaging::registrations();
}

void NotificationsController::OnDestroy() {
  token_.Reset();
  message_.Reset();
}

// The parameter is left unnamed, which keeps the token's value out of the log line.
void NotificationsController::OnTokenReceived(const std::string&) {
  engine::Log("Received Registration Token");
}

void NotificationsController::OnMessageReceived(const engine::PushMessaging::Message& message) {
  engine::Log("Received a new message from: " + message.from);
}

void NotificationsController::DescribeFields(nlohmann::json& out) const {
  out["isInitialized"] = isInitialized();
  // Both subscriptions must be active; losing either one reports false.
  out["registered"] = token_.Active() && message_.Active();
}
