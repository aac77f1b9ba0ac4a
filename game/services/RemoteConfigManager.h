#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"

// The game's tuning values. Filled once per run (per world) from the remote configuration (over the
// defaults registered here); until then every property holds its "before the fetch" value. Read
// directly; only the fetch completion writes them. Main thread only.
class RemoteConfigManager {
 public:
  RemoteConfigManager() = delete;

  static constexpr int32_t startingCoinsDefaultValue = 200;

  // One set per world; a fresh one holds every value as it is before the fetch.
  struct Values {
    Values();
    // Registered default of "android_asset_bundle": the content address of this build.
    std::string defaultAndroidBundleAddress;
    std::string defaultIosBundleAddress;

    std::optional<std::string> AssetBundleDownloadURL;  // nothing until fetched
    int32_t StartingCoins{};
    bool AreTestAdsEnabled{};
    int32_t DailyBonusRenewalDuraton{};
    bool IsAttributionEnabled{};
    int32_t DailyBonusButtonAnimRepeatTime{};
    int32_t ParentalGateMinAge{};
    int32_t ParentalGateMaxAge{};
    bool isRatePopupEnabledForiOS{};
    bool ShowMediationLogs{};
    std::string FeedbackEmail;  // empty: no feedback button
    std::string StorePage;      // empty: the platform's own store page
    bool initialized = false;
  };
  static Values& values() { return engine::World::Current().Get<Values>(); }

  static std::string& defaultAndroidBundleAddress() { return values().defaultAndroidBundleAddress; }
  static std::string& defaultIosBundleAddress() { return values().defaultIosBundleAddress; }
  static std::optional<std::string>& AssetBundleDownloadURL() {
    return values().AssetBundleDownloadURL;
  }
  static int32_t& StartingCoins() { return values().StartingCoins; }
  static bool& AreTestAdsEnabled() { return values().AreTestAdsEnabled; }
  static int32_t& DailyBonusRenewalDuraton() { return values().DailyBonusRenewalDuraton; }
  static bool& IsAttributionEnabled() { return values().IsAttributionEnabled; }
  static int32_t& DailyBonusButtonAnimRepeatTime() {
    return values().DailyBonusButtonAnimRepeatTime;
  }
  static int32_t& ParentalGateMinAge() { return values().ParentalGateMinAge; }
  static int32_t& ParentalGateMaxAge() { return values().ParentalGateMaxAge; }
  static bool& isRatePopupEnabledForiOS() { return values().isRatePopupEnabledForiOS; }
  static bool& ShowMediationLogs() { return values().ShowMediationLogs; }
  static std::string& FeedbackEmail() { return values().FeedbackEmail; }
  static std::string& StorePage() { return values().StorePage; }
  static constexpr bool IsRatePopupEnabled = true;

  static bool isInitialized() { return values().initialized; }

  // The first call registers the defaults, fetches, activates, fills the properties and then
  // calls CompletionCallback (also when the fetch failed). Later calls return at once and never
  // call theirs.
  static void Initialize(std::function<void()> CompletionCallback);

 private:
  static void OnFetched(bool ok, const std::function<void()>& CompletionCallback);
};
