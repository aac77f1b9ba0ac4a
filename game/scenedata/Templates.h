#pragma once

namespace scenedata {

// Templates the game instantiates by name.
constexpr const char* kFilledPieceTemplate = "FilledPiece";
constexpr const char* kSoundManagerTemplate = "SoundManager";
constexpr const char* kGamePlayQuitPanelTemplate = "GamePlayQuitPanel";
constexpr const char* kGameQuitPanelTemplate = "GameQuitPanel";
constexpr const char* kPopupTemplate = "Popup";
constexpr const char* kSceneSwitchingCanvasTemplate = "SceneSwitchingCanvas";

void RegisterTemplates();
// The panels, the popup and the scene transition.
void RegisterPanelTemplates();

}  // namespace scenedata
