#pragma once
#include "game/scenes/SceneNames.h"

namespace scenedata {

constexpr const char* kStartScene = QV::scenes::kStart;
constexpr const char* kLoadingScene = QV::scenes::kLoading;

// The start screen (progress bar), the loading scene, the download panel and the attribution
// template.
void RegisterContentScenes();

}  // namespace scenedata
