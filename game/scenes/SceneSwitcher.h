#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/scenes/SceneNames.h"
#include "game/state/Round.h"

namespace engine {
class AsyncOperation;
class Animator;
}  // namespace engine

namespace QV::SceneSwitching {

class SceneSwitchingCanvas;

// Every change of scene goes through here: a fade covers the screen, the next scene loads behind
// it, then the fade lifts. Each switch hands the next scene a round (by default the one the active
// scene was loaded with). One switch at a time; a request during a switch is dropped, round and
// all.
class SceneSwitcher {
 public:
  static constexpr const char* puzzleSelectScene = scenes::kPuzzleSelect;
  static constexpr const char* problemSelectScene = scenes::kProblemSelect;
  static constexpr const char* diffultySelectScene = scenes::kDifficultySelection;
  static constexpr const char* gamePlayScene = scenes::kGamePlay;
  static constexpr const char* kCanvasTemplate = "SceneSwitchingCanvas";

  // The running switch's overlay; none between switches.
  static engine::Ref<SceneSwitchingCanvas>& currentCanvas() {
    return engine::World::Current().Get<Running>().canvas;
  }
  static void LoadScene(const std::string& sceneName);
  static void LoadScene(const std::string& sceneName, const Round& round);
  static bool IsSwitching() { return static_cast<bool>(currentCanvas()); }
  // The round the running switch hands the next scene; nothing when no switch runs.
  static std::optional<Round> IncomingRound();

 private:
  struct Running {
    engine::Ref<SceneSwitchingCanvas> canvas;
  };
};

// The fading image of the transition. Its animation state machine calls OnFadeInComplete and
// OnFadeOutComplete at the ends of its two fades.
class AnimatingImage : public engine::Component {
  ENGINE_COMPONENT(AnimatingImage)
 public:
  std::function<void()> FadeInComplete;
  std::function<void()> FadeOutComplete;
  engine::Ref<engine::Animator> animator;

  void FadeIn(std::function<void()> callback);
  void FadeOut(std::function<void()> callback);
  void OnFadeInComplete();
  void OnFadeOutComplete();
};

// The transition overlay; lives across the scene change and destroys itself after the fade-out.
class SceneSwitchingCanvas : public engine::Component {
  ENGINE_COMPONENT(SceneSwitchingCanvas)
 public:
  static constexpr float kLoadedDelay = 0.25f;
  static constexpr float kFadeOutDelay = 0.25f;

  engine::Ref<AnimatingImage> backgroundImage;
  std::function<void()> DestroyCallback;
  std::shared_ptr<engine::AsyncOperation> sceneLoadingOpertation;
  bool isFadeInComplete = false;
  bool isSceneLoaded = false;

  void Fade(const std::string& sceneName, const Round& round,
            std::function<void()> destroyCallback);
  // The round this switch hands the next scene.
  const Round& round() const { return round_; }
  void LoadSceneMethod(const std::string& sceneName);
  void SceneLoaded();
  void PlayFadeOut();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine LoadScene(std::string sceneName);
  bool fadingOut_ = false;
  Round round_;
};

// A spinning busy indicator.
class LoadingView : public engine::Component {
  ENGINE_COMPONENT(LoadingView)
 public:
  static constexpr float duration = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::OwnedTween spin_;
};

}  // namespace QV::SceneSwitching

using QV::SceneSwitching::SceneSwitcher;
