/*
 * Reads the list of per-platform build settings from a JSON resource and picks the entry for this
 * build. ForThisBuild calls Load, which reads the file and hands its text to Parse, and then
 * GetPlatformData searches the result. Failures are logged and end in a default PlatformData, so
 * callers always get a value.
 */
#include "game/state/PlatformSpecificData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

std::optional<PlatformSpecificData> PlatformSpecificData::Parse(const std::string& json,
                                                                std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("platforms") || !doc["platforms"].is_array()) {
    error = "no platform list";
    return std::nullopt;
  }
  PlatformSpecificData out;
  try {
    for (const auto& p : doc["platforms"]) {
      PlatformData d;
      // An absent key takes the default given here, so an entry without platformType gets value 1.
      // A key that is present with the wrong type, null included, throws instead.
      d.platformType = static_cast<PlatformType>(p.value("platformType", 1));
      d.bundleId = p.value("bundleId", "");
      d.versionNumber = p.value("versionNumber", "");
      d.buildNumber = p.value("buildNumber", 0);
      d.skinType = static_cast<QV::SkinType>(p.value("skinType", 0));
      d.appleId = p.value("appleId", "");
      d.teamId = p.value("teamId", "");
      d.isKidsModeEnabled = p.value("isKidsModeEnabled", false);
      d.attributionId = p.value("attributionId", "");
      d.socialAppIdIndex = p.value("socialAppIdIndex", 0);
      d.enableLoadingScene = p.value("enableLoadingScene", true);
      d.excludeAttributionSdkFromProject = p.value("excludeAttributionSdkFromProject", false);
      d.excludeSocialSdkFromProject = p.value("excludeSocialSdkFromProject", false);
      d.excludeAdNetworks = p.value("excludeAdNetworks", false);
      d.excludeCloudServices = p.value("excludeCloudServices", false);
      d.storePage = p.value("storePage", "");
      out.platforms.push_back(std::move(d));
    }
  } catch (const nlohmann::json::exception& e) {
    // One bad field rejects the whole list, including entries already read.
    error = e.what();  // a field of the wrong type
    return std::nullopt;
  }
  return out;
}

std::optional<PlatformSpecificData> PlatformSpecificData::Load() {
  std::ifstream in(engine::Resources::AssetRoot() / (std::string(kResourceName) + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  // An empty file still counts as opened, so it is reported by Parse as "no platform list" and not
  // as "missing".
  std::string error = in ? "" : "missing";
  auto data = in ? Parse(text.str(), error) : std::nullopt;
  if (!data) engine::Log(std::string(kResourceName) + " not loaded: " + error);
  return data;
}

const PlatformData* PlatformSpecificData::GetPlatformData() const {
  // The first match wins. The pointer refers into platforms, so it is valid only while this object
  // lives and the list is unchanged.
  for (const auto& p : platforms)
    if (p.platformType == kBuildPlatform && p.skinType == QV::kCurrentSkin) return &p;
  return nullptr;
}

PlatformData PlatformSpecificData::ForThisBuild() {
  auto data = Load();
  const PlatformData* entry = data ? data->GetPlatformData() : nullptr;
  // Logged only when loading worked, since Load has already reported its own failure.
  if (data && !entry) engine::Log(std::string(kResourceName) + " has no entry for this build");
  // Returned as a copy because entry points into data, which ends with this function.
  return entry ? *entry : PlatformData{};
}
