/*
 * Builds the board screen's top bar on one canvas and ties it to the gameplay objects. Taps on the
 * two round buttons go to a GameUIMenu on that same canvas, which in turn receives the background
 * sprite, the coin text and the parent for its overlays. The controller is given the menu and the
 * bar's rectangles, and CompletedPuzzle the pictures and text to fade. The objects are all made
 * first, because the wiring at the end needs their pointers.
 */
#include "game/scenedata/GameUIScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/scenedata/Layers.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/UiBuild.h"

using engine::Color;

namespace scenedata {

void BuildGameUI(engine::Scene& scene, GameController& controller, CompletedPuzzle& completed,
                 engine::SpriteRenderer* background) {
  engine::GameObject* canvas = ui::MakeCanvas(scene, "GameUI", canvasorder::kGameUI);
  auto* menu = canvas->AddComponent<GameUIMenu>();

  engine::Button* back =
      ui::MakeButton(canvas, "BackButton", "OnBackPressed", "UI/Button Round", ui::kTopLeft,
                     {10, -8}, {76, 76}, engine::IfAlive(menu, &GameUIMenu::OnBackPressed));
  engine::Image* backIcon = ui::AddIcon(back, "UI/Icon Back");

  engine::Image* coinBar =
      ui::MakeImage(canvas, "CoinBar", "UI/Coin Bar", ui::kTop, {0, -10}, {210, 62});
  coinBar->raycastTarget = false;
  coinBar->preserveAspect = false;
  engine::Image* coin =
      ui::MakeImage(coinBar->gameObject(), "Coin", "UI/Coin", {0, 0.5f}, {6, 0}, {54, 54});
  coin->raycastTarget = false;
  engine::Text* coins = ui::MakeText(coinBar->gameObject(), "CoinsText", "0", 36, {0.5f, 0.5f},
                                     {22, 0}, {130, 50}, Color::Rgb(120, 70, 0));

  engine::Button* palette =
      ui::MakeButton(canvas, "ChangeBackgroundButton", "OnChangeBackgroundPressed",
                     "UI/Button Round", ui::kTopRight, {-10, -8}, {76, 76},
                     engine::IfAlive(menu, &GameUIMenu::OnChangeBackgroundPressed));
  engine::Image* paletteIcon = ui::AddIcon(palette, "UI/Icon Palette");

  // The child can always leave or change the colour, even while the tutorial talks over the
  // rest of the screen.
  for (engine::Button* b : {back, palette}) {
    // Each button gets a canvas of its own, since with the parent's order of 10 it would sort
    // below the tutorial's 20. At 30 it comes out above.
    auto* own = b->gameObject()->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = canvasorder::kAlwaysLive;
  }

  engine::GameObject* overlays = ui::MakeStretch(canvas, "Overlays");

  menu->backgroundImage = background;
  menu->coinsText = coins;
  menu->backgroundColors = {Color::Rgb(255, 255, 255), Color::Rgb(200, 235, 255),
                            Color::Rgb(255, 214, 230), Color::Rgb(210, 250, 200),
                            Color::Rgb(255, 240, 190), Color::Rgb(225, 210, 255)};
  menu->gamePlayQuitPanelTemplate = kGamePlayQuitPanelTemplate;
  menu->uiOverlayTransform = overlays;
  controller.gameUIMenu = menu;
  // The coin bar is listed too, although it takes no touches: it still covers part of the screen.
  controller.keepClearOf = {back->gameObject()->GetComponent<engine::RectTransform>(),
                            palette->gameObject()->GetComponent<engine::RectTransform>(),
                            coinBar->gameObject()->GetComponent<engine::RectTransform>()};

  // MakeButton returns the Button, so the round disc is fetched from the same object. The icon is
  // a separate image, and both must be in the fade list or one would stay visible without the
  // other.
  auto* backImage = back->gameObject()->GetComponent<engine::Image>();
  auto* paletteImage = palette->gameObject()->GetComponent<engine::Image>();
  completed.toFadeImages = {backImage, backIcon, coinBar, coin, paletteImage, paletteIcon};
  completed.toFadeTexts = {coins};
}

}  // namespace scenedata
