/*
 * Runs the one-time start-up and brings the title screen to life. LoadingScene's Awake starts the
 * remote services and its Start the local ones; both test a per-world flag that Start sets at its
 * end, so a later visit to the scene skips them. The play button stays dormant until a timed
 * Activate and then leads to the gallery, while the logo takes its sprite's size and tweens into
 * place.
 */
#include "game/scenes/LoadingScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/localization/Localize.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFade.h"
#include "game/audio/SoundManager.h"
#include "game/content/AssetBundleManager.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameServices.h"
#include "game/state/Utils.h"
#include "game/ui/Popup.h"

void LoadingScene::Awake() {
  if (isInitialized() || !canInitializeServices) return;
  // The empty callback means nothing here waits for the services. ProgressiveSceneLoading makes
  // the same two calls, so canInitializeServices can be cleared where that has already run.
  ServicesInitializer::Initialize([] {});
  AnalyticsManager::Initialize();
}

void LoadingScene::Start() {
  if (isInitialized()) return;
  // Below 512 MB the target frame rate is left as it was.
  if (engine::Application::graphicsMemoryMB() >= kMinGraphicsMemoryFor60Fps)
    engine::Application::targetFrameRate() = 60;
  engine::Input::multiTouchEnabled() = false;
  QV::Utils::Initialize();
  GameServices::Initialize();
  AssetBundleManager::Instance()->Initialize();
  if (!engine::SceneManager::FindObjectOfType<SoundManager>(true))
    SoundManager::CheckToInitialize();
  SoundManager::PlayMenuBackgroundMusic();
  isInitialized() = true;
}

void LoadingScene::Update() {
  // While a popup is open the back key is left alone here, so the quit panel does not stack on top
  // of it.
  if (!engine::Input::GetKeyDown(engine::Key::kBack) || PopupManager::IsAnyOpen()) return;
  PopupManager::ShowOverlayForBackKey(gameQuitPanelTemplate, gameObject());
}

void LoadingScene::DescribeFields(nlohmann::json& out) const {
  out["canInitializeServices"] = canInitializeServices;
  out["isInitialized"] = isInitialized();
}

void LoadingPlayButton::Awake() {
  // Hidden from the moment it exists, so nothing (a script either) sees it live before its time.
  auto* image = gameObject()->GetComponent<engine::Image>();
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (image) image->SetEnabled(false);
  if (button) button->interactable = false;
  // The icon is a child: without a group over both it would show alone (and greyed by the
  // disabled button) until the circle appears.
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  // Added only when the object has no group yet; Activate looks the same group up again to reveal
  // the button.
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
}

void LoadingPlayButton::Start() {
  // The delay counts from Start, not from Awake. The click is wired at once, but the button stays
  // non-interactable until Activate runs.
  Invoke(&LoadingPlayButton::Activate, activationDelay);
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    click_ = button->onClick.Subscribe([] {
      SoundManager::PlayButtonPressSound();
      SceneSwitcher::LoadScene(SceneSwitcher::puzzleSelectScene);
    });
}

void LoadingPlayButton::Activate() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetEnabled(true);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = true;
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    // Input returns at once while the alpha still takes 0.3 seconds to reach 1, so the button can
    // be pressed during its fade.
    group->interactable = true;
    engine::FadeTo(group, 1, kFadeInSeconds);
  }
}

void LoadingPlayButton::DescribeFields(nlohmann::json& out) const {
  auto* button = gameObject()->GetComponent<engine::Button>();
  out["activationDelay"] = activationDelay;
  out["active"] = button && button->interactable;
}

void LocalizedLogo::Start() {
  if (auto* localize = gameObject()->GetComponent<engine::LocalizeSprite>()) {
    engine::Ref<LocalizedLogo> self(this);
    localized_ = localize->onLocalized.Subscribe([self] {
      if (self) self->AdjustSize();
    });
  }
  // Sizes the image once even when there is no localizer, or when it raises no event after the
  // subscription above.
  Invoke(&LocalizedLogo::AdjustSize, 0.2f);
  engine::Transform& t = transform();
  engine::Vector3 p = t.localPosition();
  // The goal is fixed from the position at Start: a local y of 100 ends at 130 with the default
  // yPosAddVal. Rise and growth share delay and duration, so with the defaults both run from 0.2
  // to 0.8 seconds.
  rise_ = engine::DOLocalMoveY(gameObject(), p.y + yPosAddVal, animTime);
  rise_.SetDelay(initialDelay).SetEase(engine::Ease::Linear);
  grow_ = engine::DOScale(gameObject(), {targetScale, targetScale, targetScale}, animTime);
  grow_.SetDelay(initialDelay).SetEase(engine::Ease::Linear);
}

void LocalizedLogo::AdjustSize() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetNativeSize();
}

void LocalizedLogo::OnDestroy() {
  localized_.Reset();
}
