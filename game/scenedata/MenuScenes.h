/*
 * Names the two menu scenes and declares the call that registers their builders.
 */
#pragma once
#include "game/scenes/SceneNames.h"

namespace scenedata {

constexpr const char* kProblemSelectScene = QV::scenes::kProblemSelect;
constexpr const char* kDifficultySelectionScene = QV::scenes::kDifficultySelection;
void RegisterMenuScenes();

}  // namespace scenedata
