#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The progress display of the download panel: a filling bar and a percentage.
class DownloadProgress : public engine::Component {
  ENGINE_COMPONENT(DownloadProgress)
 public:
  engine::Ref<engine::Image> filledImage;
  engine::Ref<engine::Text> progressText;

  void Show();
  void Hide();
  // 0.376 reads "37%": the whole percent, cut toward zero.
  void UpdateProgess(float progress);
  void DescribeFields(nlohmann::json& out) const override;

 private:
  float shown_ = 0;
};

// Offers the download of the puzzle art when a chosen puzzle's picture is missing, and shows its
// progress. Closes itself when the art has arrived and goes on to what asked for it; offers the
// download again after a failure. Its close cross stays while the bar runs.
class DownloadPanel : public OverlayView {
  ENGINE_COMPONENT(DownloadPanel)
 public:
  static constexpr const char* kTemplate = "DownloadPanel";

  engine::Ref<DownloadProgress> downloadProgress;
  std::vector<engine::Ref<engine::GameObject>> interactableItems;  // hidden while the bar runs
  // What the player wanted the pictures for (a puzzle), done once they have arrived.
  std::function<void()> onArrived;

  void OnDownloadPressed();
  void OnDownloadComplete();
  void OnDownloadFailed();
  void OnDownloadProgressUpdated(float progress);
  void ShowInteractableItems(bool show);
  void UnregisterDownloadEvents();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Lets go of the manager's events.
  void OnDestroy() override;

 private:
  engine::Subscription loaded_, failed_, progress_;
};
