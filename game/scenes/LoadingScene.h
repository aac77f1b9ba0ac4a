#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The first scene's controller: starts the game's services once per process, in a fixed order,
// and answers the back key with the quit confirmation.
class LoadingScene : public engine::Component {
  ENGINE_COMPONENT(LoadingScene)
 public:
  static constexpr long kMinGraphicsMemoryFor60Fps = 512;
  // The services and the start-up work run once per run (per world).
  static bool& isInitialized() { return engine::World::Current().Get<Started>().isInitialized; }
  bool canInitializeServices = true;
  std::string gameQuitPanelTemplate;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Creation hook: starts the analytics and remote services when this scene is set to.
  void Awake() override;
  // Before the first frame: frame rate, single touch, first-run mark, game services, the content
  // bundle, the sound manager with the menu music.
  void Start() override;
  // Per-frame hook: the back key.
  void Update() override;

 private:
  struct Started {
    bool isInitialized = false;
  };
};

// The play button of the loading scene: hidden and disabled for activationDelay seconds, then
// opens the gallery.
class LoadingPlayButton : public engine::Component {
  ENGINE_COMPONENT(LoadingPlayButton)
 public:
  float activationDelay = 1.0f;
  // Circle and icon fade in together once the delay is up.
  static constexpr float kFadeInSeconds = 0.3f;
  void Activate();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Hides the button (circle and icon).
  void Awake() override;
  // Schedules Activate.
  void Start() override;

 private:
  engine::Subscription click_;
};

// The title logo: its picture follows the language; it rises and grows into place.
class LocalizedLogo : public engine::Component {
  ENGINE_COMPONENT(LocalizedLogo)
 public:
  float yPosAddVal = 30;
  float initialDelay = 0.2f;
  float animTime = 0.6f;
  float targetScale = 1.0f;
  // The image takes its sprite's own size.
  void AdjustSize();

 protected:
  // Follows the localizer and starts the rise and growth.
  void Start() override;
  // Stops following the localizer.
  void OnDestroy() override;

 private:
  engine::Subscription localized_;
  engine::TweenHandle rise_, grow_;
};
