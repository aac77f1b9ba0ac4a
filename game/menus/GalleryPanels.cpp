/*
 * Opens overlays by template name through PopupManager. Where a panel needs something from the
 * caller, the returned overlay is cast to its own type and handed it after it has been shown.
 */
#include "game/menus/GalleryPanels.h"

#include <string>

#include "engine/core/Log.h"
#include "game/menus/DownloadPanel.h"
#include "game/ui/Popup.h"
#include "game/ui/RatePanel.h"
#include "game/ui/TemplateNames.h"

void GalleryPanels::ShowSettingsPanel(engine::GameObject* parent) {
  PopupManager::ShowOverlay(scenedata::kSettingsPanelTemplate, parent);
}

void GalleryPanels::ShowRatePanel(engine::GameObject* parent) {
  if (auto* rate = dynamic_cast<RatePanel*>(
          PopupManager::ShowOverlay(scenedata::kRatePanelTemplate, parent)))
    rate->Init(nullptr);
}

void GalleryPanels::ShowMissingArtPanel(engine::GameObject* parent, int puzzleNumber,
                                        std::function<void()> arrived) {
  engine::Log("Picture of puzzle " + std::to_string(puzzleNumber) + " is not here yet");
  // When no DownloadPanel comes back the cast gives null, and `arrived` is dropped without being
  // run.
  if (auto* panel =
          dynamic_cast<DownloadPanel*>(PopupManager::ShowOverlay(DownloadPanel::kTemplate, parent)))
    panel->onArrived = std::move(arrived);
}
