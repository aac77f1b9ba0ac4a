/*
 * Shows a progress bar while the next scene loads, then lets that scene take over. LoadRoutine,
 * started by Start, runs the sequence: it advances the bar, starts the services, and releases the
 * load once the load, the services callback and a frame count all allow it. Update handles the
 * back key beside it and pauses the bar through the shared IsQuitted flag.
 */
#include "game/scenes/ProgressiveSceneLoading.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/Popup.h"

void ProgressiveSceneLoading::Start() {
  StartCoroutine(LoadRoutine());
}

engine::Routine ProgressiveSceneLoading::LoadRoutine() {
  UpdateProgress();
  co_await engine::WaitForSeconds{0.25f};
  load_ = engine::SceneManager::LoadSceneAsync(sceneToLoad);
  if (!load_) co_return;
  // Keeps the loaded scene from replacing this one until the routine sets it to true.
  load_->allowSceneActivation = false;
  if (loadingImage) loadingImage->fillAmount = progress;
  while (!load_->isDone()) {
    UpdateProgress();
    // Closes a share of the remaining gap: at 0.5, a frame of 0.1 seconds adds 0.05. Capping the
    // time at 1 keeps a long frame from pushing the bar past full. From zero, 0.9 is passed after
    // about 2.3 seconds.
    if (!IsQuitted()) progress += (1 - progress) * std::min(engine::Time::deltaTime(), 1.0f);
    if (progress > 0.9f && !hasCalledServicesInit) {
      hasCalledServicesInit = true;
      engine::Ref<ProgressiveSceneLoading> self(this);
      ServicesInitializer::Initialize([self] {
        if (self) self->canSwitchScene = true;
      });
      AnalyticsManager::Initialize();
    }
    if (load_->progress() >= 0.9f) {
      ++progressCompleteCount;
      // With a limit of 90, the 91st frame at this load progress is the first that can switch.
      if (progressCompleteCount > maxProgressCompleteCount && !hasCalledSceneSwitch &&
          canSwitchScene) {
        progress = 1;
        hasCalledSceneSwitch = true;
        UpdateProgress();
        // A full bar seen for one frame reads as stopping short: let it show before moving on.
        co_await engine::WaitForSeconds{kFullBarSeconds};
        if (!load_) co_return;
        load_->allowSceneActivation = true;
      }
    }
    co_await engine::NextFrame{};
  }
}

void ProgressiveSceneLoading::UpdateProgress() {
  if (loadingImage) loadingImage->fillAmount = progress;
  if (loadingText) loadingText->text = std::to_string(static_cast<int>(progress * 100)) + "%";
}

void ProgressiveSceneLoading::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::kBack)) return;
  // Set before the popup test, so the key holds the bar even when another popup is already open.
  IsQuitted() = true;
  if (PopupManager::IsAnyOpen()) return;
  PopupManager::ShowOverlayForBackKey(gameQuitPanelTemplate, gameObject());
}

void ProgressiveSceneLoading::DescribeFields(nlohmann::json& out) const {
  out["progress"] = progress;
  out["sceneToLoad"] = sceneToLoad;
  out["hasCalledSceneSwitch"] = hasCalledSceneSwitch;
  out["canSwitchScene"] = canSwitchScene;
  out["hasCalledServicesInit"] = hasCalledServicesInit;
  out["progressCompleteCount"] = progressCompleteCount;
  out["IsQuitted"] = IsQuitted();
}
