#include "game/menus/GalleryPanels.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/Popup.h"

void GalleryPanels::ShowSettingsPanel(engine::GameObject*) {
  engine::Log("Settings panel requested (not in this build yet)");
}

void GalleryPanels::ShowRatePanel(engine::GameObject*) {
  engine::Log("Rate panel requested (not in this build yet)");
}

void GalleryPanels::ShowMissingArtPanel(engine::GameObject* parent, int puzzleNumber) {
  engine::Log("Picture of puzzle " + std::to_string(puzzleNumber) + " is not here yet");
  PopupManager::ShowOverlay(kMissingArtPanelTemplate, parent);
}
