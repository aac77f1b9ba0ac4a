/*
 * Starts the download of the puzzle pictures and shows how it goes. A press subscribes to the
 * manager's events, swaps the panel's items for the progress display and starts the download; from
 * then on the events drive the panel. Success closes it and tells the owner, while failure brings
 * the items back for another try.
 */
#include "game/menus/DownloadPanel.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/content/AssetBundleManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"

void DownloadProgress::Show() {
  gameObject()->SetActive(true);
  UpdateProgess(0);
}

void DownloadProgress::Hide() {
  gameObject()->SetActive(false);
}

void DownloadProgress::UpdateProgess(float progress) {
  shown_ = progress;
  // The cast drops the fraction, so 0.999 shows as 99% and 100% appears only when the progress
  // reaches 1.
  int percent = static_cast<int>(progress * 100.0f);
  if (progressText) progressText->text = std::to_string(percent) + "%";
  if (filledImage) filledImage->fillAmount = progress;
}

void DownloadProgress::DescribeFields(nlohmann::json& out) const {
  out["progress"] = shown_;
}

void DownloadPanel::OnDownloadPressed() {
  std::string address = RemoteConfigManager::AssetBundleDownloadURL().value_or("");
  // Once per panel, however often the button is pressed.
  if (!loaded_.Active()) {
    engine::Ref<DownloadPanel> self(this);
    loaded_ = AssetBundleManager::OnAssetBundleLoaded().Subscribe([self] {
      if (self) self->OnDownloadComplete();
    });
    failed_ = AssetBundleManager::OnAssetBundleDownloadingFailed().Subscribe([self] {
      if (self) self->OnDownloadFailed();
    });
    progress_ = AssetBundleManager::OnDownloadingValueChange().Subscribe([self](float p) {
      if (self) self->OnDownloadProgressUpdated(p);
    });
  }
  // The display is switched before the download starts, so a failure reported straight away would
  // still have the last word and restore the items.
  ShowInteractableItems(false);
  if (downloadProgress) downloadProgress->Show();
  AssetBundleManager::Instance()->DownloadAssetBundle(address);
  AnalyticsManager::LogDownloadedAllPuzzlesEvent();
}

void DownloadPanel::OnDownloadProgressUpdated(float progress) {
  if (downloadProgress) downloadProgress->UpdateProgess(progress);
}

void DownloadPanel::OnDownloadComplete() {
  if (downloadProgress) downloadProgress->Hide();
  ShowInteractableItems(false);
  OnClosePressed();
  // The exchange empties the member before the call, so the owner hears of the arrival once at
  // most, and the function sits in a local while it runs.
  if (auto arrived = std::exchange(onArrived, nullptr)) arrived();
}

void DownloadPanel::OnDownloadFailed() {
  if (downloadProgress) downloadProgress->Hide();
  ShowInteractableItems(true);
}

void DownloadPanel::ShowInteractableItems(bool show) {
  for (engine::GameObject* item : engine::Alive(interactableItems))
    if (item) item->SetActive(show);
}

void DownloadPanel::UnregisterDownloadEvents() {
  loaded_.Reset();
  failed_.Reset();
  progress_.Reset();
}

void DownloadPanel::OnDestroy() {
  // Ends the listening, so that a download still running no longer reports to this panel.
  UnregisterDownloadEvents();
  onArrived = nullptr;
}

void DownloadPanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["listening"] = loaded_.Active();
}
