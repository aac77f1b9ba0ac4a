/*
 * Supplies the factories for the confirmations, the popup, the alert and the scene-switching
 * cover. Each factory builds a detached object tree and returns its ownership to the caller, with
 * the controlling component on the root and the visible parts below it. Panel components are given
 * the box to animate and are set to be destroyed on hiding. Texts that depend on the occasion
 * start empty here, and clicks reach the panels through handlers that check the panel still exists
 * or are bound with IfAlive.
 */
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/QuitPanels.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/UiBuild.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "game/ui/AlertPanel.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;

namespace scenedata {
namespace {

// Used for both directions, so covering and uncovering the screen take equally long.
constexpr float kFadeSeconds = 0.3f;

// The shared look of a yes/no confirmation: a panel, a picture-led question and two big buttons.
template <typename Panel>
std::unique_ptr<GameObject> MakeConfirmation(const char* name, const char* titleTerm,
                                             const char* iconPath) {
  // An order of 50 lies above the board's canvases, which go up to 30, and below the settings
  // panels at 60.
  auto root = ui::MakeTemplateCanvas(name, 50);
  GameObject* panelObject = ui::MakePanelBox(root.get(), {540, 360});
  ui::MakeImage(panelObject, "Picture", iconPath, ui::kTop, {0, -30}, {110, 110})->raycastTarget =
      false;
  ui::MakeText(panelObject, "Title", QV::Utils::GetLocalizedText(titleTerm), 36, ui::kCenter,
               {0, 10}, {480, 60}, ui::kTitleColor);

  // Panel can be any type that has the animation fields set here and the methods OnQuitPressed and
  // OnClosePressed; the buttons are bound to those two names.
  auto* panel = root->AddComponent<Panel>();
  panel->transformToAnimate = panelObject;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  engine::Button* yes =
      ui::MakeButton(panelObject, "YesButton", "OnQuitPressed", "UI/Button Round", ui::kBottom,
                     {-110, 30}, {130, 130}, engine::IfAlive(panel, &Panel::OnQuitPressed));
  ui::AddIcon(yes, "UI/Icon Check");
  engine::Button* no =
      ui::MakeButton(panelObject, "NoButton", "OnClosePressed", "UI/Button Round", ui::kBottom,
                     {110, 30}, {130, 130}, engine::IfAlive(panel, &Panel::OnClosePressed));
  ui::AddIcon(no, "UI/Icon Cross");
  return root;
}

// Unlike the other templates this one brings no canvas: its root is only a stretched rectangle, so
// it must be placed under an existing canvas to fill it.
std::unique_ptr<GameObject> MakePopup() {
  auto root = GameObject::CreateDetached("Popup");
  root->AddComponent<engine::RectTransform>()->Stretch();
  GameObject* b = ui::MakePanelBox(root.get(), {560, 340}, "Box");
  auto* popup = root->AddComponent<Popup>();
  popup->transformToAnimate = b;
  popup->shouldAnimate = true;
  popup->mainText =
      ui::MakeText(b, "MainText", "", 32, ui::kCenter, {0, 50}, {500, 150}, ui::kTitleColor, false);
  // Makes one button and stores its caption in the popup's field through the reference, so button
  // and caption cannot be paired wrongly. No click handler is set here.
  auto button = [&](const char* name, float x, engine::Ref<engine::Text>& caption) {
    engine::Button* btn =
        ui::MakeButton(b, name, "", "UI/Button Wide", ui::kBottom, {x, 28}, {160, 76}, nullptr);
    caption = ui::MakeText(btn->gameObject(), "Caption", "", 28, ui::kCenter, {0, 0}, {140, 60},
                           Color::White());
    return btn;
  };
  // With a width of 160 and centres 180 apart, the three leave gaps of 20 and end at 260 from the
  // middle, inside the box's half width of 280.
  popup->leftButton = button("LeftButton", -180, popup->leftButtonText);
  popup->centerButton = button("CenterButton", 0, popup->centerButtonText);
  popup->rightButton = button("RightButton", 180, popup->rightButtonText);
  return root;
}

// The game's alert: over every screen and panel, under only the scene-switching fade.
std::unique_ptr<GameObject> MakeAlertPanel() {
  auto root = ui::MakeTemplateCanvas(AlertPanel::kTemplate, 900);
  GameObject* box = ui::MakePanelBox(root.get(), {620, 380});
  auto* panel = root->AddComponent<AlertPanel>();
  panel->transformToAnimate = box;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  ui::MakeImage(box, "Picture", "UI/Icon Cross", ui::kTop, {0, 40}, {90, 90})->raycastTarget =
      false;
  panel->titleText =
      ui::MakeText(box, "Title", "", 34, ui::kTop, {0, -56}, {560, 96}, ui::kTitleColor);
  panel->titleText->wrap = true;
  panel->titleText->bestFit = true;
  panel->messageText = ui::MakeText(box, "Message", "", 26, ui::kCenter, {0, 4}, {560, 90},
                                    Color::Rgb(70, 50, 110), false);
  panel->messageText->wrap = true;
  panel->messageText->bestFit = true;
  // All the buttons are made up front at the same bottom centre spot; this loop sets no row. The
  // index i ties together the button, its caption and the number passed to OnButtonPressed, and it
  // is captured by value because the loop has ended by the time of a click.
  for (size_t i = 0; i < AlertPanel::kMaxButtons; ++i) {
    engine::Button* b =
        ui::MakeButton(box, "Button" + std::to_string(i + 1), "OnButtonPressed", "UI/Button Wide",
                       ui::kBottom, {0, 30}, {180, 90}, [ref = engine::Ref<AlertPanel>(panel), i] {
                         if (ref) ref->OnButtonPressed(static_cast<int>(i));
                       });
    b->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
    panel->buttons[i] = b;
    panel->buttonTexts[i] = ui::MakeText(b->gameObject(), "Caption", "", 30, ui::kCenter, {0, 0},
                                         {156, 70}, Color::White());
    panel->buttonTexts[i]->bestFit = true;
    panel->buttonTexts[i]->outlineColor = Color::Rgb(40, 60, 120, 200);
  }
  return root;
}

std::unique_ptr<GameObject> MakeSceneSwitchingCanvas() {
  // The highest order used here, 1000, puts the cover over the alert's 900.
  auto root = ui::MakeTemplateCanvas("SceneSwitchingCanvas", 1000);
  auto* canvas = root->AddComponent<QV::SceneSwitching::SceneSwitchingCanvas>();
  GameObject* background = ui::MakeStretch(root.get(), "Background");
  auto* image = background->AddComponent<engine::Image>();
  image->sprite = engine::Resources::LoadSprite("UI/White");
  const Color tint = Color::Rgb(150, 120, 230);
  // Keeps the tint but starts fully transparent, as does the spinner, so a new cover does not
  // flash before its first fade.
  image->color = {tint.r, tint.g, tint.b, 0};
  engine::Image* spinner =
      ui::MakeImage(background, "Spinner", "UI/Spinner", ui::kCenter, {0, 0}, {96, 96});
  spinner->raycastTarget = false;
  spinner->color = {1, 1, 1, 0};
  spinner->gameObject()->AddComponent<QV::SceneSwitching::LoadingView>();

  auto* animating = background->AddComponent<QV::SceneSwitching::AnimatingImage>();
  auto* animator = background->AddComponent<engine::Animator>();
  animating->animator = animator;
  engine::Ref<engine::Image> imageRef(image), spinnerRef(spinner);
  // One function drives both pictures, which keeps the spinner's alpha equal to the backdrop's.
  auto setAlpha = [imageRef, spinnerRef](float a) {
    if (imageRef) imageRef->color.a = a;
    if (spinnerRef) spinnerRef->color.a = a;
  };
  // The fades receive their progress as t. A quarter of the way through, FadeIn gives an alpha of
  // 0.25 and FadeOut 0.75. FadeOut starts from full alpha, so it joins smoothly onto a finished
  // FadeIn.
  animator->AddState("Idle", 0, [setAlpha](float) { setAlpha(0); });
  animator->AddState("FadeIn", kFadeSeconds, [setAlpha](float t) { setAlpha(t); });
  animator->AddState("FadeOut", kFadeSeconds, [setAlpha](float t) { setAlpha(1 - t); });
  animator->AddTrigger("FadeIn", "*", "FadeIn");
  animator->AddTrigger("FadeOut", "*", "FadeOut");
  engine::Ref<QV::SceneSwitching::AnimatingImage> animRef(animating);
  // The end of each fade is reported to AnimatingImage. The state names must match those added
  // above.
  animator->OnStateEnd("FadeIn", [animRef] {
    if (animRef) animRef->OnFadeInComplete();
  });
  animator->OnStateEnd("FadeOut", [animRef] {
    if (animRef) animRef->OnFadeOutComplete();
  });
  canvas->backgroundImage = animating;
  return root;
}

}  // namespace

// The confirmations need lambdas because their maker takes arguments, while the other makers can
// be passed as they are. The template name is given twice, once as the key and once as the name of
// the root object.
void RegisterPanelTemplates() {
  engine::Resources::RegisterTemplate(kGamePlayQuitPanelTemplate, [] {
    return MakeConfirmation<GamePlayQuitPanel>(kGamePlayQuitPanelTemplate,
                                               "Panels/LeavePuzzleTitle", "UI/Icon Home");
  });
  engine::Resources::RegisterTemplate(kGameQuitPanelTemplate, [] {
    return MakeConfirmation<GameQuitPanel>(kGameQuitPanelTemplate, "Panels/QuitGameTitle",
                                           "UI/Icon Back");
  });
  engine::Resources::RegisterTemplate(kPopupTemplate, MakePopup);
  engine::Resources::RegisterTemplate(AlertPanel::kTemplate, MakeAlertPanel);
  engine::Resources::RegisterTemplate(kSceneSwitchingCanvasTemplate, MakeSceneSwitchingCanvas);
}

}  // namespace scenedata
