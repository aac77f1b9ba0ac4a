#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/OverlayView.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

// Leaves its scene for sceneToLoad behind a progress bar. The bar is cosmetic: it eases towards
// full while the next scene loads in the background; past 0.9 it starts the analytics and remote
// services, and the switch waits for both the load and the services.
class ProgressiveSceneLoading : public engine::Component {
  ENGINE_COMPONENT(ProgressiveSceneLoading)
 public:
  static constexpr int maxProgressCompleteCount = 90;  // frames
  static constexpr float kFullBarSeconds = 0.3f;       // the full bar shown before the switch
  // Set while its quit confirmation is open; cleared by every overlay's close so the bar moves on.
  static bool& IsQuitted() { return OverlayView::loadingHeldForQuit(); }

  engine::Ref<engine::Image> loadingImage;
  engine::Ref<engine::Text> loadingText;
  std::string sceneToLoad;
  std::string gameQuitPanelTemplate;
  float progress = 0;
  bool hasCalledSceneSwitch = false;
  bool canSwitchScene = false;
  bool hasCalledServicesInit = false;
  int progressCompleteCount = 0;

  // The bar's fill and "{0}%" with the whole percent, cut toward zero.
  void UpdateProgress();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Starts the loading routine.
  void Start() override;
  // Per-frame hook: the back key.
  void Update() override;

 private:
  engine::Routine LoadRoutine();
  std::shared_ptr<engine::AsyncOperation> load_;
};
