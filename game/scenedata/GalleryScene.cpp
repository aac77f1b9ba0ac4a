/*
 * Builds the gallery, a paged picker of puzzles with its menu bar, coin counter and gift, and the
 * templates for its buttons, award and gift panels. BuildGallery puts PuzzleSelectScene on the
 * canvas first and then fills its fields as the widgets come into being. Each page carries a
 * placer that knows only a range of puzzle numbers and the name of the button template, so the
 * names used here must match those registered at the end. Click callbacks hold checked references,
 * because their target may be gone when the click arrives.
 */
#include "game/scenedata/GalleryScene.h"

#include <array>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/content/AtlasImageLoader.h"
#include "game/menus/AwardAnimPanel.h"
#include "game/menus/CoinsButton.h"
#include "game/menus/DailyBonusButton.h"
#include "game/menus/DailyBonusPanel.h"
#include "game/menus/GalleryLayout.h"
#include "game/menus/GalleryPanels.h"
#include "game/menus/GiftOpeningAnim.h"
#include "game/menus/MedalUI.h"
#include "game/menus/MoveableMenuBar.h"
#include "game/menus/PuzzleButtonsPlacer.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/menus/PuzzleSelectScene.h"
#include "game/profiles/Profiles.h"
#include "game/scenedata/LearningTemplates.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/TesterScene.h"
#include "game/scenedata/UiBuild.h"
#include "game/state/Utils.h"
#include "game/ui/LayoutHelpers.h"
#include "game/ui/OverlayView.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenedata {
namespace {

constexpr int kPuzzlesPerPage = 6;
// Rounded up by hand: 16 pages would hold 96 puzzles and 17 hold 102. It must grow together with
// QV::Utils::totalDailyBonusPuzzles, because the loop that adds these pages counts pages and not
// puzzles.
constexpr int kDailyBonusPages = 17;  // 100 daily-bonus puzzles, six a page
constexpr float kIconSize = 146;
constexpr float kSlotSize = 38;

// The index is the numeric value of QV::GameMode, and the words are part of sprite paths and
// object names. Reordering them would pair medals with the wrong mode, and rewording them would
// change which sprites are loaded.
const char* const kModeNames[4] = {"Addition", "Subtraction", "Multiplication", "Division"};
// Indexed by the numeric value of QV::DifficultyLevel and, like the mode names, part of the sprite
// paths.
const char* const kLevelNames[3] = {"Easy", "Medium", "Hard"};

// Gives twelve rows, the levels running fastest within each mode. For m = 1 and l = 2 the row has
// index 1 * 3 + 2 = 5 and loads "UI/Medal Subtraction Hard Small" and "UI/Medal Subtraction Hard".
MedalsTable LoadMedals() {
  MedalsTable rows;
  for (int m = 0; m < 4; ++m)
    for (int l = 0; l < 3; ++l) {
      std::string name = std::string("UI/Medal ") + kModeNames[m] + " " + kLevelNames[l];
      // The casts rely on the modes being numbered 0 to 3 and the levels 0 to 2, in the order of
      // the name tables.
      rows.push_back({static_cast<QV::DifficultyLevel>(l), static_cast<QV::GameMode>(m),
                      engine::Resources::LoadSprite(name + " Small"),
                      engine::Resources::LoadSprite(name)});
    }
  return rows;
}

// The icon is the button's own picture; the four medal slots sit in a row under it.
std::unique_ptr<GameObject> MakePuzzleSelectButton() {
  // Every button of a world shares one loader, made for the first.
  struct Icons {
    std::shared_ptr<const AtlasImageLoader> loader;
  };
  // Must stay a reference: the assignment on the next line then stores the loader in the world's
  // own Icons, where the next button finds it. With a copy, each button would make a new loader.
  std::shared_ptr<const AtlasImageLoader>& icons = engine::World::Current().Get<Icons>().loader;
  if (!icons) icons = AtlasImageLoader::BuiltIn();
  auto root = GameObject::CreateDetached("PuzzleSelectButton");
  root->AddComponent<engine::RectTransform>()->Place(ui::kCenter, {0, 0}, {kIconSize, kIconSize});
  auto* image = root->AddComponent<engine::Image>();
  image->preserveAspect = true;
  root->AddComponent<engine::Button>("OnPuzzlePressed");
  auto* button = root->AddComponent<PuzzleSelectButton>();
  button->atlasImageLoader = icons;
  button->lockedDailyBonusPuzzleSprite = engine::Resources::LoadSprite("UI/Daily Bonus Locked");
  // The offset of -38 - 4 = -42 drops the row by its own height plus a gap of 4, so that it clears
  // the icon. At 4 * 38 = 152 it is slightly wider than the 146 icon.
  GameObject* row = ui::MakeRect(root.get(), "Medals", ui::kBottom, {0, -kSlotSize - 4},
                                 {kSlotSize * 4, kSlotSize});
  // Points at the button's own fields so that the loop can fill them by index. The order must
  // match kModeNames, otherwise the object named "AdditionMedal" would end up in another mode's
  // field.
  std::array<engine::Ref<MedalUI>*, 4> slots = {&button->additionMedal, &button->subtractionMedal,
                                                &button->multiplicationMedal,
                                                &button->divisionMedal};
  for (int i = 0; i < 4; ++i) {
    // Subtracting 1.5 centres the four slots on the row: their x offsets are -57, -19, 19 and 57.
    engine::Image* slot =
        ui::MakeImage(row, std::string(kModeNames[i]) + "Medal", "", ui::kCenter,
                      {(static_cast<float>(i) - 1.5f) * kSlotSize, 0}, {kSlotSize, kSlotSize});
    slot->raycastTarget = false;
    // A faint ring shows where a medal will go.
    engine::Image* ring = ui::MakeImage(row, "Ring", "UI/Circle Small", ui::kCenter,
                                        {(static_cast<float>(i) - 1.5f) * kSlotSize, 0},
                                        {kSlotSize - 6, kSlotSize - 6}, {1, 1, 1, 0.55f});
    ring->raycastTarget = false;
    ring->gameObject()->transform().SetLocalPosition(
        slot->gameObject()->transform().localPosition());
    *slots[i] = slot->gameObject()->AddComponent<MedalUI>();
  }
  return root;
}

// Unlike the gift panel, this template is a plain stretched rectangle without a canvas of its own,
// so it needs a parent that has one.
std::unique_ptr<GameObject> MakeAwardAnimPanel() {
  auto root = GameObject::CreateDetached("AwardAnimPanel");
  root->AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root->AddComponent<AwardAnimPanel>();
  GameObject* box = ui::MakeRect(root.get(), "Box", ui::kCenter, {0, 10}, {300, 260});
  engine::Image* glow = ui::MakeImage(box, "Glow", "UI/Rays", ui::kCenter, {0, 0}, {360, 360},
                                      {1, 0.95f, 0.6f, 0.8f});
  glow->raycastTarget = false;
  GameObject* badge = ui::MakeRect(box, "CoinBadge", ui::kCenter, {0, 0}, {260, 120});
  engine::Image* coin = ui::MakeImage(badge, "Coin", "UI/Coin", ui::kCenter, {-60, 0}, {110, 110});
  coin->raycastTarget = false;
  engine::Text* amount = ui::MakeText(badge, "Amount", "+50", 64, ui::kCenter, {60, 0}, {140, 90},
                                      Color::Rgb(255, 200, 40));
  amount->outlineColor = Color::Rgb(110, 60, 10);
  // Shares the centre of the box with the coin badge and starts without a picture. The panel gets
  // references to the medal, the coin and the amount.
  engine::Image* medal = ui::MakeImage(box, "Medal", "", ui::kCenter, {0, 0}, {160, 160});
  medal->raycastTarget = false;
  panel->transformToAnimate = box;
  panel->coinsText = amount;
  panel->coinImage = coin;
  panel->medalImage = medal;
  return root;
}

// A panel over a dim that slides in from the top: the root canvas, the panel's component on it,
// and the box that slides.
template <typename Panel>
Panel* MakeOverlay(GameObject* root, Vector2 size, GameObject*& box) {
  // The return value is the component, so the box goes back through the reference parameter. Panel
  // can be any component type with the three fields set below.
  box = ui::MakePanelBox(root, size);
  auto* panel = root->AddComponent<Panel>();
  panel->transformToAnimate = box;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  return panel;
}

// Works for any panel with an OnClosePressed. The callback owns a copy of the reference, so it
// outlives the builder's locals, and the test covers a panel that was already destroyed.
template <typename Panel>
void BindClose(engine::Button* button, engine::Ref<Panel> ref) {
  ui::BindClick(button, [ref] {
    if (ref) ref->OnClosePressed();
  });
}

// The pieces that share the middle of the box are created from back to front: opening animation,
// gift, prize, and the invisible button. Keep that order when adding to them.
std::unique_ptr<GameObject> MakeDailyBonusPanel() {
  auto root = ui::MakeTemplateCanvas(kDailyBonusPanelTemplate, 50);
  GameObject* box = nullptr;
  auto* panel = MakeOverlay<DailyBonusPanel>(root.get(), {560, 420}, box);
  panel->openGiftBoxSprite = engine::Resources::LoadSprite("UI/Gift Open");
  engine::Ref<DailyBonusPanel> ref(panel);
  ui::MakeText(box, "Title", QV::Utils::GetLocalizedText("Gallery/GiftTitle"), 38, ui::kTop,
               {0, -44}, {480, 60}, ui::kTitleColor);

  // Behind the box: rays and sparkles, off until the gift opens.
  GameObject* anim = ui::MakeRect(box, "OpeningAnim", ui::kCenter, {0, -30}, {10, 10});
  auto* opening = anim->AddComponent<GiftOpeningAnim>();
  engine::Image* rays = ui::MakeImage(anim, "Rays", "UI/Rays", ui::kCenter, {0, 0}, {300, 300},
                                      {1, 0.9f, 0.4f, 0.9f});
  rays->raycastTarget = false;
  opening->rays = rays->gameObject();
  // All ten sparkles start on the same spot, at the centre of the animation object; no spread is
  // set here.
  for (int i = 0; i < 10; ++i) {
    engine::Image* s = ui::MakeImage(anim, "Sparkle", "UI/Confetti", ui::kCenter, {0, 0}, {48, 48});
    s->raycastTarget = false;
    opening->sparkles.push_back(s->gameObject());
  }
  anim->SetActive(false);
  panel->animObject = anim;

  engine::Image* giftBox =
      ui::MakeImage(box, "GiftBox", "UI/Gift Closed", ui::kCenter, {0, -30}, {240, 240});
  giftBox->raycastTarget = false;
  panel->giftBoxImage = giftBox;
  // The animation object had to be made before the gift in order to lie behind it, so this link
  // can only be filled in now.
  opening->box = giftBox->gameObject();
  engine::Image* prize = ui::MakeImage(box, "Prize", "", ui::kCenter, {0, -30}, {360, 280});
  prize->raycastTarget = false;
  // Stays inactive, and has no picture yet; the panel reaches it through prizeImage.
  prize->gameObject()->SetActive(false);
  panel->prizeImage = prize;
  // A gentle pulse says "tap me".
  auto* pulse = giftBox->gameObject()->AddComponent<ScaleInOut>();
  // The gift's picture swells from 240 to 240 * 1.06 = 254.4, while the tap area stays at 240
  // because the button is a sibling and not a child of the picture.
  pulse->targetScale = 1.06f;
  pulse->duration = 0.6f;
  // An invisible button over the box: it goes inert once the gift opens without greying the box.
  engine::Button* open = ui::MakeButton(box, "GiftButton", "OnOpenPressed", "", ui::kCenter,
                                        {0, -30}, {240, 240}, [ref] {
                                          if (ref) ref->OnOpenPressed();
                                        });
  // Only the alpha goes to zero. The Image itself has to stay, as it is what receives the tap.
  open->gameObject()->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
  panel->openButton = open;
  // Built without a callback, which BindClose adds below.
  engine::Button* close = ui::MakeButton(box, "CloseButton", "OnClosePressed", "UI/Button Round",
                                         ui::kTopRight, {-6, -6}, {84, 84}, nullptr);
  ui::AddIcon(close, "UI/Icon Cross");
  BindClose(close, ref);
  return root;
}

// Turns a method without arguments into a click callback. The reference is tested when the click
// comes, not when the callback is made, so a click after the target's destruction does nothing.
template <typename T>
std::function<void()> Call(engine::Ref<T> ref, void (T::*fn)()) {
  return [ref, fn] {
    if (ref) (ref.Get()->*fn)();
  };
}

// The order matters in places: the gallery component comes before everything that fills its
// fields, the arrows before the layout that reads them, and the menu's buttons before the bar is
// fitted to them.
void BuildGallery(engine::Scene& s) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::Rgb(190, 230, 255);
  camera->SetAsMain();

  GameObject* canvas = ui::MakeCanvas(s, "GalleryUI", 0);
  auto* gallery = canvas->AddComponent<PuzzleSelectScene>();
  engine::Ref<PuzzleSelectScene> galleryRef(gallery);
  gallery->medalsData = LoadMedals();
  gallery->awardAnimPanelTemplate = kAwardAnimPanelTemplate;
  gallery->gameQuitPanelTemplate = kGameQuitPanelTemplate;

  auto* background = ui::MakeStretch(canvas, "Background")->AddComponent<engine::Image>();
  background->sprite = engine::Resources::LoadSprite("UI/Gallery Background");
  background->coverAspect = true;  // any screen shape, the picture unstretched
  background->raycastTarget = false;

  // The pages.
  GameObject* viewport = ui::MakeRect(canvas, "PageScroller", ui::kCenter, {0, 8}, {960, 400});
  auto* scroller = viewport->AddComponent<engine::PagedScrollView>();
  // The whole row catches drags, also between the buttons.
  auto* catcher = viewport->AddComponent<engine::Image>();
  // Invisible, but raycastTarget is left alone here, unlike on the background; switching it off
  // would let drags between the buttons fall through.
  catcher->color = {1, 1, 1, 0};
  GameObject* content = ui::MakeRect(viewport, "Content", ui::kCenter, {0, 0}, {960, 400});
  scroller->content = content;
  // Both numbers are inclusive, so the first page is "Page 1-6". The pages are all created at the
  // same position, and the order of the calls is the order of the placers in the gallery: ordinary
  // pages first, then daily-bonus pages.
  auto addPage = [&](int first, int last, bool daily) {
    GameObject* page = ui::MakeRect(
        content,
        (daily ? "DailyBonusPage " : "Page ") + std::to_string(first) + "-" + std::to_string(last),
        ui::kCenter, {0, 0}, {960, 400});
    auto* placer = page->AddComponent<PuzzleButtonsPlacer>();
    // A button with its medal row needs 146 + 42 = 188 of height, which fits in 198. Two rows of
    // three such cells take 720 x 396 of the 960 x 400 page.
    placer->cellSize = {240, 198};
    placer->startingNumber = first;
    placer->endingNumber = last;
    placer->areDailyBonusPuzzles = daily;
    placer->puzzleSelectButtonTemplate = kPuzzleSelectButtonTemplate;
    gallery->puzzleButtonsPlacers.emplace_back(placer);
  };
  // The last number is not clamped, so totalPuzzles has to be a multiple of six; with 12 the pages
  // would be 1-6 and 7-12.
  for (int first = 1; first <= QV::Utils::totalPuzzles; first += kPuzzlesPerPage)
    addPage(first, first + kPuzzlesPerPage - 1, false);
  for (int p = 0; p < kDailyBonusPages; ++p) {
    int first = p * kPuzzlesPerPage + 1;
    // The clamp matters on the last page: for p = 16, first is 97 and the end is min(100, 102) =
    // 100, so that page has four puzzles.
    addPage(first, std::min(QV::Utils::totalDailyBonusPuzzles, first + kPuzzlesPerPage - 1), true);
  }
  gallery->pageScroller = scroller;

  // Both arrows share this callback, which carries no direction. What tells them apart is the
  // scroller field each is stored in.
  auto arrowClick = Call(galleryRef, &PuzzleSelectScene::ChangePageButtonPressed);
  scroller->previousButton =
      ui::MakeButton(canvas, "PreviousPageButton", "ChangePageButtonPressed", "UI/Arrow Left",
                     {0, 0.5f}, {12, 5}, {88, 88}, arrowClick);
  scroller->nextButton =
      ui::MakeButton(canvas, "NextPageButton", "ChangePageButtonPressed", "UI/Arrow Right",
                     {1, 0.5f}, {-12, 5}, {88, 88}, arrowClick);

  auto* layout = canvas->AddComponent<GalleryLayout>();
  layout->viewport = viewport->GetComponent<engine::RectTransform>();
  // Reads the arrows back from the scroller, so both must have been assigned by now; an unset
  // reference would be dereferenced here.
  layout->previousArrow = engine::RectTransform::Of(scroller->previousButton.Get()->gameObject());
  layout->nextArrow = engine::RectTransform::Of(scroller->nextButton.Get()->gameObject());

  // The page indicator, "3/17".
  engine::Image* pill =
      ui::MakeImage(canvas, "PageIndicator", "UI/Page Indicator", ui::kBottom, {0, 2}, {150, 66});
  pill->preserveAspect = false;
  pill->raycastTarget = false;
  gallery->numberText = ui::MakeText(pill->gameObject(), "PageNumber", "1/17", 34, ui::kCenter,
                                     {0, 5}, {120, 44}, Color::White());

  // The coin counter.
  engine::Image* bar =
      ui::MakeImage(canvas, "CoinsButton", "UI/Coin Bar", ui::kTopRight, {-16, -14}, {220, 64});
  bar->preserveAspect = false;
  auto* coins = bar->gameObject()->AddComponent<CoinsButton>();
  ui::MakeImage(bar->gameObject(), "CoinIcon", "UI/Coin", {0, 0.5f}, {30, 2}, {70, 70})
      ->raycastTarget = false;
  coins->coinsText = ui::MakeText(bar->gameObject(), "CoinsText", "0", 38, ui::kCenter, {24, 2},
                                  {140, 50}, Color::Rgb(120, 70, 10));
  gallery->coinsButton = coins;

  // The gift, with its countdown underneath.
  engine::Button* gift =
      ui::MakeButton(canvas, "DailyBonusButton", "OnDailyBonusPressed", "UI/Gift Closed",
                     ui::kTopLeft, {20, -10}, {100, 100}, nullptr);
  gift->gameObject()->GetComponent<engine::Image>()->preserveAspect = true;
  engine::Text* timer = ui::MakeText(gift->gameObject(), "TimerText", "", 26, ui::kBottom, {0, -14},
                                     {150, 34}, Color::White());
  timer->outlineColor = Color::Rgb(60, 40, 110);
  auto* daily = gift->gameObject()->AddComponent<DailyBonusButton>();
  daily->timerText = timer;
  daily->dailyBonusPanelTemplate = kDailyBonusPanelTemplate;

  // Who is playing: the child's own picture, beside the gift, opens the chooser. (In the sliding
  // bar a third button would cover the first puzzle's medals.)
  engine::Button* profile = ui::MakeButton(
      canvas, "ProfileButton", "OnProfilePressed",
      QV::Profiles::AvatarSprite(QV::Profiles::Current().avatar), ui::kTopLeft, {126, -14},
      {72, 72}, [galleryRef] {
        SoundManager::PlayButtonPressSound();
        // uiElementsParent is read at click time on purpose: it is still unset when this callback
        // is made, since it is assigned near the end of this function.
        if (galleryRef)
          PopupManager::ShowOverlay(kProfileChooserTemplate, galleryRef->uiElementsParent.Get());
      });
  // The avatar was looked up once, from the profile that was current while the scene was being
  // built; this function does not follow a later change.
  profile->gameObject()->GetComponent<engine::Image>()->preserveAspect = true;

  // The sliding menu bar on the left, its tab always showing: a pill just big enough for its
  // buttons in a row with the tab last, so open it covers no more of the gallery than it must.
  constexpr float kMenuButton = 70, kMenuGap = 5, kMenuEdge = 3;
  // Made with zero size, because its real size is only known once the buttons exist and FitTo is
  // called.
  GameObject* barObject = ui::MakeRect(canvas, "MoveableMenuBar", {0, 0}, {0, 8}, {0, 0});
  auto* barRect = barObject->GetComponent<engine::RectTransform>();
  // Anchored to the lower left corner of the canvas but placed by the middle of its bottom edge,
  // so the bar's x position means its centre and not its left side.
  barRect->pivot = {0.5f, 0};
  auto* menu = barObject->AddComponent<MoveableMenuBar>();
  engine::Image* barImage = barObject->AddComponent<engine::Image>();
  barImage->sprite = engine::Resources::LoadSprite("UI/Menu Bar");
  barImage->preserveAspect = false;
  engine::Ref<MoveableMenuBar> menuRef(menu);
  engine::Button* settings = ui::MakeButton(
      barObject, "SettingsButton", "OnSettingsPressed", "UI/Button Round", {0, 0.5f}, {0, 0},
      {kMenuButton, kMenuButton}, Call(galleryRef, &PuzzleSelectScene::OnSettingsPressed));
  ui::AddIcon(settings, "UI/Icon Settings");
  engine::Button* tab =
      ui::MakeButton(barObject, "MenuTab", "ToggleState", "UI/Button Round", {0, 0.5f}, {0, 0},
                     {kMenuButton, kMenuButton}, Call(menuRef, &MoveableMenuBar::ToggleState));
  // The tab only slides the bar; the gear inside is what opens the settings. Its arrow points
  // the way the bar will go.
  menu->arrow = ui::AddIcon(tab, "UI/Icon Next")->gameObject();
  // The list gives the order of the buttons in the row, so the tab must stay last. Two buttons of
  // 70, a gap of 5 and an edge of 3 at both ends need 151 in width.
  menu->FitTo({settings->gameObject(), tab->gameObject()}, kMenuEdge, kMenuGap);

  // Panels and the award open above everything.
  gallery->uiElementsParent = ui::MakeStretch(canvas, "UIElements");
  // The testers' hidden menu lives on the home screen.
  AddTesterMenu(s.CreateObject("TesterMenu"));
}

}  // namespace

// Has to run before the gallery is loaded. The quit panel and the profile chooser are used by name
// only and need a registration of their own.
void RegisterGallery() {
  engine::SceneManager::RegisterScene(kPuzzleSelectScene, BuildGallery);
  engine::Resources::RegisterTemplate(kPuzzleSelectButtonTemplate, MakePuzzleSelectButton);
  engine::Resources::RegisterTemplate(kAwardAnimPanelTemplate, MakeAwardAnimPanel);
  engine::Resources::RegisterTemplate(kDailyBonusPanelTemplate, MakeDailyBonusPanel);
}

}  // namespace scenedata
