/*
 * Carries out a scene change behind a fading overlay. SceneSwitcher::LoadScene builds the overlay
 * from a template, lets it outlive the old scene and registers it as currentCanvas, which marks a
 * switch as running until the overlay's OnDestroy clears it. The end of the fade-in starts a
 * held-back load; SceneLoaded releases it once fade and load are both ready, and PlayFadeOut then
 * uncovers the new scene and destroys the overlay. AnimatingImage turns animation events into
 * one-shot callbacks, and LoadingView is an independent spinner.
 */
#include "game/scenes/SceneSwitcher.h"

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Animator.h"

namespace QV::SceneSwitching {

void SceneSwitcher::LoadScene(const std::string& sceneName) {
  LoadScene(sceneName, ActiveRound());
}

void SceneSwitcher::LoadScene(const std::string& sceneName, const Round& round) {
  if (currentCanvas()) return;  // dropped, not queued
  std::unique_ptr<engine::GameObject> made = engine::Resources::CreateFromTemplate(kCanvasTemplate);
  auto* canvas = made ? made->GetComponent<SceneSwitchingCanvas>() : nullptr;
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  if (!canvas || !scene) {
    // No transition possible: load plainly (applied at the end of this frame, so the caller is
    // never freed under its own feet).
    engine::SceneManager::LoadScene(sceneName, round);
    return;
  }
  engine::GameObject* object = scene->AddRoot(std::move(made));
  engine::DontDestroyOnLoad(object);
  // Registered before Fade, because without an animator the fade-in completes inside that call and
  // the load starts at once.
  currentCanvas() = canvas;
  canvas->Fade(sceneName, round, [] { currentCanvas().Reset(); });
}

std::optional<Round> SceneSwitcher::IncomingRound() {
  if (SceneSwitchingCanvas* canvas = currentCanvas().Get()) return canvas->round();
  return std::nullopt;
}

void AnimatingImage::FadeIn(std::function<void()> callback) {
  // Stored before the trigger, since the branch without an animator calls it back immediately.
  FadeInComplete = std::move(callback);
  if (animator)
    animator->SetTrigger("FadeIn");
  else
    OnFadeInComplete();
}

void AnimatingImage::FadeOut(std::function<void()> callback) {
  FadeOutComplete = std::move(callback);
  if (animator)
    animator->SetTrigger("FadeOut");
  else
    OnFadeOutComplete();
}

void AnimatingImage::OnFadeInComplete() {
  // The member is emptied before the call, so a repeated animation event does nothing and the
  // callback may set a new one.
  if (auto cb = std::exchange(FadeInComplete, nullptr)) cb();
}

void AnimatingImage::OnFadeOutComplete() {
  if (auto cb = std::exchange(FadeOutComplete, nullptr)) cb();
}

void SceneSwitchingCanvas::Fade(const std::string& sceneName, const Round& round,
                                std::function<void()> destroyCallback) {
  DestroyCallback = std::move(destroyCallback);
  // Must be set before the fade-in, whose callback starts the load that reads it.
  round_ = round;
  engine::Ref<SceneSwitchingCanvas> self(this);
  backgroundImage->FadeIn([self, sceneName] {
    if (!self) return;
    self->LoadSceneMethod(sceneName);
    self->isFadeInComplete = true;
    // Returns early if the load is not ready yet; the delayed call from LoadScene then does the
    // release.
    self->SceneLoaded();
  });
}

void SceneSwitchingCanvas::LoadSceneMethod(const std::string& sceneName) {
  StartCoroutine(LoadScene(sceneName));
}

// The name is taken by value because the coroutine outlives the caller's string across its waits.
engine::Routine SceneSwitchingCanvas::LoadScene(std::string sceneName) {
  sceneLoadingOpertation = engine::SceneManager::LoadSceneAsync(sceneName, round_);
  if (!sceneLoadingOpertation) {
    // Refused (unknown scene): lift the fade again so the child is never left behind it.
    PlayFadeOut();
    co_return;
  }
  sceneLoadingOpertation->allowSceneActivation = false;
  while (!sceneLoadingOpertation->isDone()) {
    // isSceneLoaded makes this schedule SceneLoaded only once, although the loop keeps running
    // until the load is done.
    if (sceneLoadingOpertation->progress() >= 0.9f && !isSceneLoaded) {
      isSceneLoaded = true;
      Invoke(&SceneSwitchingCanvas::SceneLoaded, kLoadedDelay);
    }
    co_await engine::NextFrame{};
  }
}

void SceneSwitchingCanvas::SceneLoaded() {
  // Reached from the end of the fade-in and from the delayed call, in either order; the one that
  // finds everything ready releases the scene. After a refused load the operation is null and
  // nothing happens here.
  if (!isSceneLoaded || !isFadeInComplete || !sceneLoadingOpertation) return;
  sceneLoadingOpertation->allowSceneActivation = true;
  Invoke(&SceneSwitchingCanvas::PlayFadeOut, kFadeOutDelay);
}

void SceneSwitchingCanvas::PlayFadeOut() {
  // A second request would replace the stored callback and trigger the fade again.
  if (fadingOut_) return;
  fadingOut_ = true;
  engine::Ref<SceneSwitchingCanvas> self(this);
  backgroundImage->FadeOut([self] {
    // Destroying the object runs OnDestroy, which clears currentCanvas, so new switches are
    // accepted only after the fade-out has ended.
    if (self) engine::Destroy(self->gameObject());
  });
}

void SceneSwitchingCanvas::OnDestroy() {
  if (auto cb = std::exchange(DestroyCallback, nullptr)) cb();
}

void SceneSwitchingCanvas::DescribeFields(nlohmann::json& out) const {
  out["isFadeInComplete"] = isFadeInComplete;
  out["isSceneLoaded"] = isSceneLoaded;
}

void LoadingView::OnEnable() {
  // Ends tweens already running on the object, so enabling it again does not leave two rotations
  // competing.
  engine::DOKill(gameObject());
  spin_ =
      engine::DOLocalRotate(gameObject(), {0, 0, 359}, duration, engine::RotateMode::FastBeyond360);
  spin_.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void LoadingView::OnDisable() {
  // The tween loops without end, so it has to be killed here to stop while the view is disabled.
  spin_.Kill();
}

}  // namespace QV::SceneSwitching
