#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The game's tuning values. Filled once per run from the remote configuration (over the defaults
// registered here); until then every property holds its "before the fetch" value. Read directly;
// only the fetch completion writes them. Main thread only.
class RemoteConfigManager {
 public:
  RemoteConfigManager() = delete;

  static constexpr int32_t startingCoinsDefaultValue = 200;
  // Registered default of "android_asset_bundle": the content address of this build.
  static inline std::string defaultAndroidBundleAddress;
  static inline std::string defaultIosBundleAddress;

  static inline std::optional<std::string> AssetBundleDownloadURL;  // nothing until fetched
  static inline int32_t StartingCoins = 0;
  static inline bool AreTestAdsEnabled = false;
  static inline int32_t DailyBonusRenewalDuraton = 86400;
  static inline bool IsAttributionEnabled = false;
  static inline int32_t DailyBonusButtonAnimRepeatTime = 3;
  static inline int32_t ParentalGateMinAge = 13;
  static inline int32_t ParentalGateMaxAge = 100;
  static inline bool isRatePopupEnabledForiOS = false;
  static inline bool ShowMediationLogs = false;
  static inline std::string FeedbackEmail;  // empty: no feedback button
  static inline std::string StorePage;      // empty: the platform's own store page
  static constexpr bool IsRatePopupEnabled = true;

  static bool isInitialized() { return initialized_; }

  // The first call registers the defaults, fetches, activates, fills the properties and then
  // calls CompletionCallback (also when the fetch failed). Later calls return at once and never
  // call theirs.
  static void Initialize(std::function<void()> CompletionCallback);

 private:
  static void OnFetched(bool ok, const std::function<void()>& CompletionCallback);
  static inline bool initialized_ = false;
  static const bool resetWithWorlds_;
};
