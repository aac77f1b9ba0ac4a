/*
 * Builds the two menu scenes, one for choosing the operation and one for the difficulty. Each
 * builder puts its menu component on a holder object, has the shared frame made with a camera,
 * backdrop, title and back button, and then adds a row of pulsing round buttons whose clicks call
 * the menu's methods. The buttons are also handed to a ChoiceLayout on the canvas. Registration
 * passes the builders to the scene manager under their scene names.
 */
#include "game/scenedata/MenuScenes.h"

#include <array>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/ProblemSelectMenu.h"
#include "game/scenedata/UiBuild.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"
#include "game/ui/ChoiceLayout.h"
#include "game/ui/LayoutHelpers.h"

using engine::Color;
using engine::GameObject;

namespace scenedata {
namespace {

// Camera, backdrop, title and a back button: what both menus share.
GameObject* MakeMenuFrame(engine::Scene& s, const char* titleTerm, Color backdrop,
                          std::function<void()> onBack) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = backdrop;
  camera->SetAsMain();
  GameObject* canvas = ui::MakeCanvas(s, "MenuUI", 0);
  auto* background = ui::MakeStretch(canvas, "Background")->AddComponent<engine::Image>();
  background->sprite = engine::Resources::LoadSprite("UI/Board Background");
  background->coverAspect = true;  // any screen shape, the picture unstretched
  // The same colour clears the camera and tints the picture, so the two match.
  background->color = backdrop;
  background->raycastTarget = false;
  engine::Text* title = ui::MakeText(canvas, "Title", QV::Utils::GetLocalizedText(titleTerm), 42,
                                     ui::kTop, {0, -40}, {600, 64}, ui::kTitleColor);
  // Across what the corner buttons leave, whatever the screen's width.
  engine::RectTransform& titleRect = title->rectTransform();
  // Anchored to both top corners, the title takes its width from the canvas, and a negative
  // sizeDelta.x is taken off that width. On a canvas 960 wide it gets 760, with 100 free at each
  // side; the back button ends at 10 + 76 = 86. The width of 600 given above no longer counts.
  titleRect.anchorMin = {0, 1};
  titleRect.anchorMax = {1, 1};
  titleRect.sizeDelta = {-2 * 100.0f, 64};
  engine::Button* back = ui::MakeButton(canvas, "BackButton", "OnBackPressed", "UI/Button Round",
                                        ui::kTopLeft, {10, -8}, {76, 76}, std::move(onBack));
  ui::AddIcon(back, "UI/Icon Back");
  return canvas;
}

// A big round choice button with a picture, gently pulsing to invite a tap.
engine::Button* MakeChoice(GameObject* canvas, const char* name, const char* action,
                           const char* icon, float x, float size, float delay,
                           std::function<void()> onClick) {
  // The x passed in is a starting place; both callers also add the button to their ChoiceLayout.
  engine::Button* b = ui::MakeButton(canvas, name, action, "UI/Button Round", ui::kCenter, {x, -30},
                                     {size, size}, std::move(onClick));
  ui::AddIcon(b, icon, 0.16f);
  auto* pulse = b->gameObject()->AddComponent<ScaleInOut>();
  pulse->targetScale = 1.05f;
  pulse->duration = 0.8f;
  // Callers give each button a different delay, so the row does not pulse in unison.
  pulse->startingDelay = delay;
  return b;
}

void BuildProblemSelectScene(engine::Scene& s) {
  GameObject* holder = s.CreateObject("ProblemSelectMenu");
  auto* menu = holder->AddComponent<ProblemSelectMenu>();
  // Binds a menu method as a click handler, so the table below needs to hold only the method.
  auto call = [menu](void (ProblemSelectMenu::*fn)()) { return engine::IfAlive(menu, fn); };
  GameObject* canvas = MakeMenuFrame(s, "Menus/ChooseOperation", Color::Rgb(190, 230, 255),
                                     call(&ProblemSelectMenu::OnBackPressed));
  struct Choice {
    const char* name;
    const char* action;
    const char* icon;
    void (ProblemSelectMenu::*fn)();
  };
  // The order here is the order on screen from left to right.
  const std::array<Choice, 4> choices{{
      {"PlusButton", "OnPlusPressed", "UI/Icon Plus", &ProblemSelectMenu::OnPlusPressed},
      {"MinusButton", "OnMinusPressed", "UI/Icon Minus", &ProblemSelectMenu::OnMinusPressed},
      {"MultButton", "OnMultPressed", "UI/Icon Times", &ProblemSelectMenu::OnMultPressed},
      {"DivisionButton", "OnDivisionPressed", "UI/Icon Divide",
       &ProblemSelectMenu::OnDivisionPressed},
  }};
  auto* layout = canvas->AddComponent<ChoiceLayout>();
  layout->size = 190;
  // Steps of 220 from -330 give -330, -110, 110 and 330, a row centred on zero with 30 between
  // buttons of 190. The pulse delays are 0, 0.2, 0.4 and 0.6.
  for (size_t i = 0; i < choices.size(); ++i)
    layout->items.push_back(engine::RectTransform::Of(
        MakeChoice(canvas, choices[i].name, choices[i].action, choices[i].icon,
                   -330.0f + 220.0f * static_cast<float>(i), 190, 0.2f * static_cast<float>(i),
                   call(choices[i].fn))
            ->gameObject()));
}

void BuildDifficultySelectionScene(engine::Scene& s) {
  GameObject* holder = s.CreateObject("DifficultySelectionMenu");
  auto* menu = holder->AddComponent<DifficultySelectionMenu>();
  auto call = [menu](void (DifficultySelectionMenu::*fn)()) { return engine::IfAlive(menu, fn); };
  GameObject* canvas = MakeMenuFrame(s, "Menus/ChooseLevel", Color::Rgb(255, 230, 200),
                                     call(&DifficultySelectionMenu::OnBackPressed));
  // The operation just chosen, as a reminder.
  static constexpr std::array<const char*, 4> kSigns = {"UI/Icon Plus", "UI/Icon Minus",
                                                        "UI/Icon Times", "UI/Icon Divide"};
  // The mode is read once, while the scene is being built, so it has to be chosen before this
  // scene loads. It indexes kSigns directly, which ties the order of the signs to the values of
  // the mode. A value outside 0 to 3 gives no icon.
  int mode = static_cast<int>(QV::RoundOf(&s).mode);
  if (mode >= 0 && mode < 4)
    ui::MakeImage(canvas, "OperationIcon", kSigns[mode], ui::kTopRight, {-20, -12}, {84, 84})
        ->raycastTarget = false;
  auto* layout = canvas->AddComponent<ChoiceLayout>();
  layout->size = 220;
  // Agrees with the starting places below: centres 270 apart minus a size of 220 leaves 50.
  layout->gap = 50;
  // A braced list is evaluated from left to right, so the buttons are created and added in the
  // order easy, medium, hard.
  for (engine::Button* b :
       {MakeChoice(canvas, "EasyButton", "OnEasyPressed", "UI/Difficulty Easy", -270, 220, 0,
                   call(&DifficultySelectionMenu::OnEasyPressed)),
        MakeChoice(canvas, "MediumButton", "OnMediumPressed", "UI/Difficulty Medium", 0, 220, 0.25f,
                   call(&DifficultySelectionMenu::OnMediumPressed)),
        MakeChoice(canvas, "HardButton", "OnHardPressed", "UI/Difficulty Hard", 270, 220, 0.5f,
                   call(&DifficultySelectionMenu::OnHardPressed))})
    layout->items.push_back(engine::RectTransform::Of(b->gameObject()));
}

}  // namespace

void RegisterMenuScenes() {
  engine::SceneManager::RegisterScene(kProblemSelectScene, BuildProblemSelectScene);
  engine::SceneManager::RegisterScene(kDifficultySelectionScene, BuildDifficultySelectionScene);
}

}  // namespace scenedata
