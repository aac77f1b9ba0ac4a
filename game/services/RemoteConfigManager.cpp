#include "game/services/RemoteConfigManager.h"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"

using engine::RemoteConfig;

namespace {

// Asks the remote side every run: the expiration is 86400 ticks of 100 ns, not a day.
constexpr double kCacheExpirationSeconds = 86400 * 100e-9;

// The service hands integers over as 64 bits; the game keeps the low 32.
int32_t Low32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

using Values = RemoteConfigManager::Values;
using Field = std::variant<std::monostate, int32_t Values::*, bool Values::*, std::string Values::*,
                           std::optional<std::string> Values::*>;

// One remote value: its key, its registered default (whose type is the value's type), the
// property it fills and, where it differs from the default, what that property holds before the
// fetch. Every remote value is one row here.
struct RemoteValue {
  const char* key;
  RemoteConfig::Value fallback;
  Field field;
  std::optional<RemoteConfig::Value> beforeFetch = std::nullopt;
};

// The bundle addresses' defaults are the ones registered in `v`.
std::vector<RemoteValue> Table(const Values& v) {
  using V = RemoteConfig::Value;
  using M = Values;
  return {
      {"android_asset_bundle", V(v.defaultAndroidBundleAddress), &M::AssetBundleDownloadURL},
      {"ios_asset_bundle", V(v.defaultIosBundleAddress), {}},
      {"starting_coins", V(int64_t{RemoteConfigManager::startingCoinsDefaultValue}),
       &M::StartingCoins, V(int64_t{0})},
      {"TestAdsEnable", V(false), &M::AreTestAdsEnabled},
      {"daily_bonus_renewal_time", V(int64_t{86400}), &M::DailyBonusRenewalDuraton},
      {"enable_attribution_ios", V(false), {}},
      {"enable_attribution_android", V(false), &M::IsAttributionEnabled},
      {"daily_bonus_button_anim_repeat_time", V(int64_t{3}), &M::DailyBonusButtonAnimRepeatTime},
      {"parental_gate_min_age", V(int64_t{13}), &M::ParentalGateMinAge},
      {"parental_gate_max_age", V(int64_t{100}), &M::ParentalGateMaxAge},
      {"rate_popup_ios_enabled", V(false), &M::isRatePopupEnabledForiOS},
      {"show_mediation_logs", V(false), &M::ShowMediationLogs},
      {"feedback_email", V(std::string()), &M::FeedbackEmail},
      {"store_page", V(std::string()), &M::StorePage},
  };
}

// Puts `value` into the row's property; an optional property stays empty before the fetch.
void Fill(Values& values, const RemoteValue& row, const RemoteConfig::Value& value, bool fetched) {
  std::visit(
      [&](auto field) {
        if constexpr (!std::is_same_v<decltype(field), std::monostate>) {
          auto& target = values.*field;
          using T = std::remove_reference_t<decltype(target)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            target = Low32(std::get<int64_t>(value));
          } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (fetched)
              target = std::get<std::string>(value);
            else
              target.reset();
          } else {
            target = std::get<T>(value);
          }
        }
        // A row without a property is registered for the service, read by nobody here.
      },
      row.field);
}

RemoteConfig::Value Active(const RemoteValue& row) {
  if (std::holds_alternative<int64_t>(row.fallback)) return RemoteConfig::GetLong(row.key);
  if (std::holds_alternative<bool>(row.fallback)) return RemoteConfig::GetBool(row.key);
  return RemoteConfig::GetString(row.key);
}

}  // namespace

RemoteConfigManager::Values::Values() {
  for (const RemoteValue& row : Table(*this))
    Fill(*this, row, row.beforeFetch.value_or(row.fallback), false);
}

void RemoteConfigManager::Initialize(std::function<void()> CompletionCallback) {
  Values& v = values();
  if (v.initialized) return;
  v.initialized = true;
  std::vector<std::pair<std::string, RemoteConfig::Value>> defaults;
  for (const RemoteValue& row : Table(v)) defaults.emplace_back(row.key, row.fallback);
  RemoteConfig::SetDefaults(std::move(defaults));
  RemoteConfig::FetchAsync(
      kCacheExpirationSeconds,
      [cb = std::move(CompletionCallback)](RemoteConfig::FetchResult r) { OnFetched(r.ok, cb); });
}

void RemoteConfigManager::OnFetched(bool ok, const std::function<void()>& CompletionCallback) {
  if (!ok) engine::Log("Error in fetching Remote Config");
  RemoteConfig::ActivateFetched();
  Values& v = values();
  for (const RemoteValue& row : Table(v)) Fill(v, row, Active(row), true);
  engine::Log("AssetBundle download link= " + *v.AssetBundleDownloadURL);
  if (CompletionCallback) CompletionCallback();
}
