#pragma once
#include "game/scenes/SceneNames.h"

namespace scenedata {

constexpr const char* kPuzzleSelectScene = QV::scenes::kPuzzleSelect;
constexpr const char* kPuzzleSelectButtonTemplate = "PuzzleSelectButton";
constexpr const char* kAwardAnimPanelTemplate = "AwardAnimPanel";
constexpr const char* kDailyBonusPanelTemplate = "DailyBonusPanel";

// The gallery scene and the templates it copies (buttons, award panel, gift panel, the panel for a
// missing picture).
void RegisterGallery();

}  // namespace scenedata
