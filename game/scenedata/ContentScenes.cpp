/*
 * Builds the object trees of the start scene and the loading scene, plus the download panel and
 * attribution templates, and registers a builder function for each under its name. Both scenes
 * start from the same backdrop of camera, canvas and full-screen picture, and add their own
 * widgets to the returned canvas. The start scene and the download panel share one progress bar
 * helper; it only makes the parts, and the caller wires the fill and the text into the component
 * that gets to drive them. Components are configured by assigning their fields right after they
 * are added.
 */
#include "game/scenedata/ContentScenes.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localize.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/DownloadPanel.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/UiBuild.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/ProgressiveSceneLoading.h"
#include "game/services/AttributionSetup.h"
#include "game/state/Utils.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenedata {
namespace {

// The logo's initialDelay and animTime in BuildLoadingScene add up to 0.2 + 0.6 = 0.8, so this
// leaves a margin of 0.2; changing either side shifts it.
constexpr float kPlayButtonDelay = 1.0f;

// Returns the canvas, since that is what callers hang their widgets on. The background is made
// here, ahead of anything a caller adds.
GameObject* MakeBackdrop(engine::Scene& s, const std::string& canvasName) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::Rgb(190, 230, 255);
  camera->SetAsMain();
  GameObject* canvas = ui::MakeCanvas(s, canvasName, 0);
  auto* background = ui::MakeStretch(canvas, "Background")->AddComponent<engine::Image>();
  background->sprite = engine::Resources::LoadSprite("UI/Gallery Background");
  background->coverAspect = true;  // any screen shape, the picture unstretched
  // The picture covers the whole canvas, so it must not take part in hit testing.
  background->raycastTarget = false;
  return canvas;
}

// The title picture of the current language.
engine::Image* MakeLogo(GameObject* parent, Vector2 pos) {
  // The picture path is left empty because LocalizeSprite, given only the prefix, supplies the
  // sprite.
  engine::Image* logo = ui::MakeImage(parent, "Logo", "", ui::kCenter, pos, {600, 240});
  logo->raycastTarget = false;
  logo->gameObject()->AddComponent<engine::LocalizeSprite>()->prefix = "UI/Logo ";
  return logo;
}

// A rounded track with a green bar that fills from the left, and the percentage over it.
std::pair<engine::Image*, engine::Text*> MakeBar(GameObject* parent, Vector2 pos, Vector2 size) {
  engine::Image* track = ui::MakeImage(parent, "BarTrack", "UI/Bar Track", ui::kCenter, pos, size);
  track->type = engine::Image::Type::kSliced;
  track->preserveAspect = false;
  track->raycastTarget = false;
  // The fill is centred in the track and 24 smaller both ways, which leaves a rim of 12 on each
  // side: a 520 x 72 track gets a 496 x 48 fill.
  engine::Image* fill = ui::MakeImage(track->gameObject(), "BarFill", "UI/Bar Fill", ui::kCenter,
                                      {0, 0}, {size.x - 24, size.y - 24});
  fill->type = engine::Image::Type::kFilled;
  fill->preserveAspect = false;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  // The font size follows the bar's height, so a bar 72 high gets 36. The "0%" matches the
  // fillAmount of 0 set above.
  engine::Text* text = ui::MakeText(track->gameObject(), "Percent", "0%", size.y * 0.5f,
                                    ui::kCenter, {0, 0}, size, ui::kTitleColor);
  text->raycastTarget = false;
  return {fill, text};
}

void BuildStartScene(engine::Scene& s) {
  GameObject* canvas = MakeBackdrop(s, "StartUI");
  MakeLogo(canvas, {0, 90});
  auto [fill, text] = MakeBar(canvas, {0, -140}, {520, 72});
  auto* loader = canvas->AddComponent<ProgressiveSceneLoading>();
  loader->loadingImage = fill;
  loader->loadingText = text;
  loader->sceneToLoad = kLoadingScene;
  loader->gameQuitPanelTemplate = kGameQuitPanelTemplate;
}

void BuildLoadingScene(engine::Scene& s) {
  GameObject* canvas = MakeBackdrop(s, "LoadingUI");
  auto* controller = canvas->AddComponent<LoadingScene>();
  // The start screen in front of this one starts the services.
  controller->canInitializeServices = false;
  controller->gameQuitPanelTemplate = kGameQuitPanelTemplate;

  auto* logo = MakeLogo(canvas, {0, 70})->gameObject()->AddComponent<LocalizedLogo>();
  logo->yPosAddVal = 40;
  logo->initialDelay = 0.2f;
  logo->animTime = 0.6f;
  logo->targetScale = 1.0f;
  // Starts below the targetScale of 1.0, so that there is something to grow by.
  logo->transform().SetLocalScale({0.8f, 0.8f, 0.8f});

  engine::Button* play = ui::MakeButton(canvas, "PlayButton", "OnPlayPressed", "UI/Button Round",
                                        ui::kCenter, {0, -150}, {170, 170}, nullptr);
  ui::AddIcon(play, "UI/Icon Play", 0.2f);
  play->gameObject()->AddComponent<LoadingPlayButton>()->activationDelay = kPlayButtonDelay;
}

// The caller owns the returned tree. The component sits on the root while the visible box is a
// child, so the box can move without the root moving.
std::unique_ptr<GameObject> MakeDownloadPanel() {
  auto root = ui::MakeTemplateCanvas(DownloadPanel::kTemplate, 50);
  GameObject* panelObject = ui::MakePanelBox(root.get(), {600, 400});
  auto* panel = root->AddComponent<DownloadPanel>();
  panel->transformToAnimate = panelObject;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  // The panel destroys itself on hiding, so the click callbacks hold this reference and test it
  // before each call instead of keeping the bare pointer.
  engine::Ref<DownloadPanel> ref(panel);

  ui::MakeImage(panelObject, "Picture", "UI/Icon Download", ui::kTop, {0, -24}, {140, 140})
      ->raycastTarget = false;
  ui::MakeText(panelObject, "Title", QV::Utils::GetLocalizedText("Download/Title"), 36, ui::kCenter,
               {0, 10}, {540, 56}, ui::kTitleColor);

  // Offsets of -110 and 110 with a width of 140 leave a gap of 80 between the two buttons.
  engine::Button* download =
      ui::MakeButton(panelObject, "DownloadButton", "OnDownloadPressed", "UI/Button Round",
                     ui::kBottom, {-110, 30}, {140, 140}, [ref] {
                       if (ref) ref->OnDownloadPressed();
                     });
  ui::AddIcon(download, "UI/Icon Check");
  engine::Button* close =
      ui::MakeButton(panelObject, "CloseButton", "OnClosePressed", "UI/Button Round", ui::kBottom,
                     {110, 30}, {140, 140}, [ref] {
                       if (ref) ref->OnClosePressed();
                     });
  ui::AddIcon(close, "UI/Icon Cross");
  // Only the download button is listed; the close button is deliberately not part of this list.
  panel->interactableItems = {download->gameObject()};

  GameObject* progressObject =
      ui::MakeRect(panelObject, "DownloadProgress", ui::kBottom, {0, 100}, {520, 80});
  auto [fill, text] = MakeBar(progressObject, {0, 0}, {500, 72});
  auto* progress = progressObject->AddComponent<DownloadProgress>();
  progress->filledImage = fill;
  progress->progressText = text;
  // Switched off once its bar and component are in place; the panel keeps a reference, so it can
  // still reach the inactive object.
  progressObject->SetActive(false);
  panel->downloadProgress = progress;
  return root;
}

}  // namespace

// Has to run before a scene or template is asked for by one of these names.
void RegisterContentScenes() {
  engine::SceneManager::RegisterScene(kStartScene, BuildStartScene);
  engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
  engine::Resources::RegisterTemplate(DownloadPanel::kTemplate, MakeDownloadPanel);
  engine::Resources::RegisterTemplate(AttributionSetup::kTemplate, [] {
    auto root = GameObject::CreateDetached(AttributionSetup::kTemplate);
    root->AddComponent<AttributionSetup>();
    return root;
  });
}

}  // namespace scenedata
