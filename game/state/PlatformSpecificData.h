#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/GameTypes.h"

enum class PlatformType : int32_t { iOS = 0, GooglePlay = 1, Amazon = 2 };

// One build's settings, for a platform and an edition.
struct PlatformData {
  PlatformType platformType = PlatformType::GooglePlay;
  std::string bundleId;
  std::string versionNumber;
  int32_t buildNumber = 0;
  QV::SkinType skinType = QV::SkinType::kDefault;
  std::string appleId;
  std::string teamId;
  bool isKidsModeEnabled = false;
  std::string attributionId;
  int32_t socialAppIdIndex = 0;
  bool enableLoadingScene = true;
  bool excludeAttributionSdkFromProject = false;
  bool excludeSocialSdkFromProject = false;
  bool excludeAdNetworks = false;
  bool excludeCloudServices = false;
  std::string storePage;  // the address that opens this game's page in the platform's store
};

// The build configuration, the built-in resource "PlatformSpecificData".
struct PlatformSpecificData {
  static constexpr const char* kResourceName = "PlatformSpecificData";
  static constexpr const char* currentVersionInfoKey = "Editor_Current_Version_Info";
  static constexpr PlatformType kBuildPlatform = PlatformType::GooglePlay;

  // Where the build tooling keeps assets inside and outside the project.
  struct AssetsLocationData {
    AssetsLocationData(std::string inside, std::string outside)
        : insideAssetsLocation(std::move(inside)), outsideAssetsLocation(std::move(outside)) {}
    std::string insideAssetsLocation;
    std::string outsideAssetsLocation;
  };

  std::vector<PlatformData> platforms;

  // From the built-in resources; nothing (one log line) when missing or malformed.
  static std::optional<PlatformSpecificData> Load();
  static std::optional<PlatformSpecificData> Parse(const std::string& json, std::string& error);
  // The entry of this build's platform and edition; a configuration without one is a build error,
  // checked by the tests.
  const PlatformData* GetPlatformData() const;
  // Loads the configuration and returns this build's entry; an empty entry when there is none.
  static PlatformData ForThisBuild();
};
