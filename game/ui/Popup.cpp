/*
 * Shows message popups and puts overlay panels into the scene. A popup starts to scale in as soon
 * as it wakes; Init then fills in its text and buttons, and Hide shrinks and destroys it. Overlays
 * are made from a template first and then handed to a parent or to the active scene, after which
 * they run themselves. The manager keeps no list of what is open and searches the scene when
 * asked.
 */
#include "game/ui/Popup.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/ui/LayoutHelpers.h"
#include "game/ui/OverlayView.h"

void Popup::Awake() {
  Show();
}

void Popup::Init(const std::string& text, const std::string& leftButtonTitle,
                 const std::string& rightButtonTitle, const std::string& centerButtonTitle,
                 std::function<void()> LeftButtonCallback,
                 std::function<void()> RightButtonCallback,
                 std::function<void()> CenterButtonCallback, bool animate) {
  // The creation hook has its own show with the template's setting, so this value governs the
  // close and any later show.
  shouldAnimate = animate;
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    RectTransformExtension::AdjustBounds(*rect);
  if (mainText) mainText->text = text;
  SetButton(leftButton.Get(), leftButtonText.Get(), leftButtonTitle, std::move(LeftButtonCallback));
  SetButton(rightButton.Get(), rightButtonText.Get(), rightButtonTitle,
            std::move(RightButtonCallback));
  SetButton(centerButton.Get(), centerButtonText.Get(), centerButtonTitle,
            std::move(CenterButtonCallback));
}

// An empty title hides the button and drops its callback. Calling this again for the same button
// adds another handler beside the earlier one and does not bring a hidden button back.
void Popup::SetButton(engine::Button* btn, engine::Text* text, const std::string& title,
                      std::function<void()> Callback) {
  if (!btn) return;
  if (title.empty()) {
    btn->gameObject()->SetActive(false);
    return;
  }
  if (text) text->text = title;
  // The subscription is stored so that it lives as long as the popup.
  clicks_.push_back(btn->onClick.Subscribe([Callback = std::move(Callback)] {
    if (Callback) Callback();
  }));
}

void Popup::Show() {
  if (!transformToAnimate) transformToAnimate = gameObject();
  engine::Transform& t = transformToAnimate->transform();
  // -1 on all axes means not captured yet. It must be read before the scale is set to zero below,
  // or the popup would grow back to nothing.
  if (originalScale == engine::Vector3{-1, -1, -1}) originalScale = t.localScale();
  if (!shouldAnimate) {
    t.SetLocalScale(originalScale);
    return;
  }
  t.SetLocalScale({0, 0, 0});
  // The x scale is used for all three axes, so the template needs a uniform scale: 0.8 grows to
  // 0.8 on each.
  scale_ =
      engine::DOScale(transformToAnimate.Get(), engine::Vector3::One() * originalScale.x, animTime);
  scale_.SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void Popup::Hide() {
  // The flag is not reset, since a hidden popup is destroyed and not shown again.
  if (hiding_) return;
  hiding_ = true;
  if (!shouldAnimate) {
    engine::Destroy(gameObject());
    return;
  }
  if (!transformToAnimate) transformToAnimate = gameObject();
  // Ends a scale-in that is still running, so two tweens do not pull at the same scale; the popup
  // shrinks from the size it has reached.
  scale_.Kill();
  scale_ = engine::DOScale(transformToAnimate.Get(), {0, 0, 0}, animTime);
  // The popup may be gone before the tween ends, so the callback holds a reference it can test.
  engine::Ref<Popup> self(this);
  scale_.SetEase(engine::Ease::InBack).SetDelay(delay).OnComplete([self] {
    if (self) engine::Destroy(self->gameObject());
  });
}

void PopupManager::ShowPopup(const std::string& text, engine::GameObject* parent,
                             const std::string& leftButtonTitle,
                             const std::string& rightButtonTitle,
                             const std::string& centerButtonTitle,
                             std::function<void()> LeftButtonCallback,
                             std::function<void()> RightButtonCallback,
                             std::function<void()> CenterButtonCallback, bool shouldAnimate) {
  engine::GameObject* object = engine::Resources::Instantiate(kPopupTemplate, parent);
  auto* popup = object ? object->GetComponent<Popup>() : nullptr;
  // Nothing tells the caller about this case, and none of the callbacks will run.
  if (!popup) return;
  object->transform().SetLocalScale({1, 1, 1});
  popup->Init(text, leftButtonTitle, rightButtonTitle, centerButtonTitle,
              std::move(LeftButtonCallback), std::move(RightButtonCallback),
              std::move(CenterButtonCallback), shouldAnimate);
}

// Closes at most one popup, the first enabled one the search returns.
void PopupManager::RemovePopup() {
  for (Popup* p : engine::SceneManager::FindObjectsOfType<Popup>()) {
    if (!p->isActiveAndEnabled()) continue;
    p->Hide();
    return;
  }
}

OverlayView* PopupManager::ShowOverlay(const std::string& overlayViewTemplate,
                                       engine::GameObject* parentTransform) {
  engine::Log("--overlay ");
  std::unique_ptr<engine::GameObject> made =
      engine::Resources::CreateFromTemplate(overlayViewTemplate);
  if (!made) return nullptr;
  // Remembered while the object is still detached and set again after it joins its parent, so the
  // template's own scale holds there.
  engine::Vector3 templateScale = made->transform().localScale();
  engine::GameObject* object = nullptr;
  // A given parent wins over the scene root. With neither, the object is still owned here and is
  // freed on return.
  if (parentTransform)
    object = parentTransform->AdoptChild(std::move(made));
  else if (auto* scene = engine::SceneManager::ActiveScene())
    object = scene->AddRoot(std::move(made));
  if (!object) return nullptr;
  object->transform().SetLocalScale(templateScale);
  return object->GetComponent<OverlayView>();
}

void PopupManager::ShowOverlayForBackKey(const std::string& overlayViewTemplate,
                                         engine::GameObject* parentTransform) {
  SoundManager::PlayButtonPressSound();
  ShowOverlay(overlayViewTemplate, parentTransform);
}

// A panel that is sliding out still counts until it is deactivated or destroyed, so screens keep
// ignoring the back key during the close.
bool PopupManager::IsAnyOpen() {
  return engine::AnyActive<OverlayView>() || engine::AnyActive<Popup>();
}
