// The remote-configuration document: whatever the server, a proxy or a damaged cache hands us.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/RemoteConfig.h"

using engine::RemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    // A default of each type, so the typed check of registered keys is exercised.
    RemoteConfig::SetDefaults({
        {"android_asset_bundle", RemoteConfig::Value(std::string("https://example.invalid/b"))},
        {"starting_coins", RemoteConfig::Value(int64_t{200})},
        {"TestAdsEnable", RemoteConfig::Value(false)},
    });
    return true;
  }();
  (void)ready;
  std::string error;
  auto values = RemoteConfig::ParseDocument(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (values) {
    if (size > RemoteConfig::kMaxDocumentBytes) __builtin_trap();
    // A registered key that passed holds its default's type.
    for (const auto& [key, def] : RemoteConfig::Defaults()) {
      auto it = values->find(key);
      if (it != values->end() && it->second.index() != def.index()) __builtin_trap();
    }
  } else if (error.empty()) {
    // A refused document always says why.
    __builtin_trap();
  }
  return 0;
}
