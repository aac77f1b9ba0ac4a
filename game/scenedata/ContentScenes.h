#pragma once

namespace scenedata {

constexpr const char* kStartScene = "StartScene";
constexpr const char* kLoadingScene = "LoadingScene";

// The start screen (progress bar), the loading scene, the download panel and the attribution
// template.
void RegisterContentScenes();

}  // namespace scenedata
