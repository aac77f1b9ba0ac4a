#include "game/services/RemoteConfigManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfig.h"

using engine::RemoteConfig;

namespace {

// Asks the remote side every run: the expiration is 86400 ticks of 100 ns, not a day.
constexpr double kCacheExpirationSeconds = 86400 * 100e-9;

// The service hands integers over as 64 bits; the game keeps the low 32.
int32_t Int(const char* key) {
  return static_cast<int32_t>(static_cast<uint32_t>(RemoteConfig::GetLong(key)));
}

}  // namespace

void RemoteConfigManager::Initialize(std::function<void()> CompletionCallback) {
  if (initialized_) return;
  initialized_ = true;
  using V = RemoteConfig::Value;
  RemoteConfig::SetDefaults({
      {"android_asset_bundle", V(defaultAndroidBundleAddress)},
      {"ios_asset_bundle", V(defaultIosBundleAddress)},
      {"starting_coins", V(int64_t{startingCoinsDefaultValue})},
      {"TestAdsEnable", V(false)},
      {"daily_bonus_renewal_time", V(int64_t{86400})},
      {"enable_attribution_ios", V(false)},
      {"enable_attribution_android", V(false)},
      {"daily_bonus_button_anim_repeat_time", V(int64_t{3})},
      {"parental_gate_min_age", V(int64_t{13})},
      {"parental_gate_max_age", V(int64_t{100})},
      {"rate_popup_ios_enabled", V(false)},
      {"show_mediation_logs", V(false)},
      {"feedback_email", V(std::string())},
      {"store_page", V(std::string())},
  });
  RemoteConfig::FetchAsync(
      kCacheExpirationSeconds,
      [cb = std::move(CompletionCallback)](RemoteConfig::FetchResult r) { OnFetched(r.ok, cb); });
}

void RemoteConfigManager::OnFetched(bool ok, const std::function<void()>& CompletionCallback) {
  if (!ok) engine::Log("Error in fetching Remote Config");
  RemoteConfig::ActivateFetched();
  AssetBundleDownloadURL = RemoteConfig::GetString("android_asset_bundle");
  IsAttributionEnabled = RemoteConfig::GetBool("enable_attribution_android");
  StartingCoins = Int("starting_coins");
  AreTestAdsEnabled = RemoteConfig::GetBool("TestAdsEnable");
  DailyBonusRenewalDuraton = Int("daily_bonus_renewal_time");
  DailyBonusButtonAnimRepeatTime = Int("daily_bonus_button_anim_repeat_time");
  ParentalGateMinAge = Int("parental_gate_min_age");
  ParentalGateMaxAge = Int("parental_gate_max_age");
  isRatePopupEnabledForiOS = RemoteConfig::GetBool("rate_popup_ios_enabled");
  ShowMediationLogs = RemoteConfig::GetBool("show_mediation_logs");
  FeedbackEmail = RemoteConfig::GetString("feedback_email");
  StorePage = RemoteConfig::GetString("store_page");
  engine::Log("AssetBundle download link= " + *AssetBundleDownloadURL);
  if (CompletionCallback) CompletionCallback();
}

// Every world starts as a fresh run: defaults, nothing fetched, not yet initialised.
const bool RemoteConfigManager::resetWithWorlds_ = engine::RegisterWorldReset([] {
  initialized_ = false;
  defaultAndroidBundleAddress.clear();
  defaultIosBundleAddress.clear();
  AssetBundleDownloadURL.reset();
  StartingCoins = 0;
  AreTestAdsEnabled = false;
  DailyBonusRenewalDuraton = 86400;
  IsAttributionEnabled = false;
  DailyBonusButtonAnimRepeatTime = 3;
  ParentalGateMinAge = 13;
  ParentalGateMaxAge = 100;
  isRatePopupEnabledForiOS = false;
  ShowMediationLogs = false;
  FeedbackEmail.clear();
  StorePage.clear();
});
