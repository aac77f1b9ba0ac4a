/*
 * Runs the start-up chain: Initialize takes the once-per-run flag and waits for the dependency
 * check, then InitializeServiceItems starts the parts. Steps that need remote values sit inside
 * the fetch completion. Only the first RemoteConfigManager::Initialize call gets its completion
 * run, so an earlier call elsewhere would leave these steps and Callback undone.
 */
#include "game/scenes/ServicesInitializer.h"

#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/AttributionSetup.h"
#include "game/services/NotificationsController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/Utils.h"

namespace {
constexpr const char* kCollectorKey = "analytics_collector";
}  // namespace

void ServicesInitializer::Initialize(std::function<void()> Callback) {
  if (isInitialized()) return;
  // Set before the check starts, so a second call made while it is pending returns at once and its
  // Callback is dropped.
  isInitialized() = true;
  // Whatever the check finds, the services start.
  engine::ServicesDependencies::CheckAndFixAsync(
      [Callback = std::move(Callback)](bool) { InitializeServiceItems(Callback); });
}

void ServicesInitializer::InitializeServiceItems(std::function<void()> Callback) {
  DynamicLinksHandler::Initialize();
  RemoteConfigManager::Initialize([Callback = std::move(Callback)] {
    // StartingCoins holds 0 until the fetch completes, so reading it any earlier would grant
    // nothing.
    if (QV::Utils::CanSetInitialCoins())
      QV::Utils::UpdateCoins(RemoteConfigManager::StartingCoins());
    // Analytics are only uploaded when the remote configuration names a collector.
    engine::Analytics::SetCollectorAddress(engine::RemoteConfig::GetString(kCollectorKey));
    AdsManager::Initialize(RemoteConfigManager::ShowMediationLogs());
    AttributionSetup::Initialize();
    if (Callback) Callback();
  });
  NotificationsController::Initialize();
}
