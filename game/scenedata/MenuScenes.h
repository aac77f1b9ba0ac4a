#pragma once

namespace scenedata {

constexpr const char* kProblemSelectScene = "ProblemSelectScene";
constexpr const char* kDifficultySelectionScene = "DifficultySelectionScene";
void RegisterMenuScenes();

}  // namespace scenedata
