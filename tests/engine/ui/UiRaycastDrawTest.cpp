#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

class UiRaycastDrawTest : public UiTest {
 protected:
  Image* Box(GameObject* parent, const char* name, Vector2 size, Color c = Color::White()) {
    Image* image = CreateImage(parent, name, c);
    image->rectTransform().sizeDelta = size;
    return image;
  }
  static std::string HitName(Vector2 p) {
    GameObject* o = UiSystem::Raycast(p);
    return o ? o->name() : "none";
  }
};

TEST_F(UiRaycastDrawTest, RaycastPicksTheTopmostEligibleGraphic) {
  // Built first, so it comes first in the hierarchy.
  GameObject* popup = Canvas0(5);
  popup->transform().SetLocalPosition({1000, 1000, 0});  // a root canvas ignores its transform
  Box(popup, "PopupBox", {300, 300});
  popup->SetActive(false);
  GameObject* canvas = Canvas0(0);
  Image* back = Box(canvas, "Back", {0, 0});
  back->rectTransform().Stretch();
  Image* low = Box(canvas, "Low", {200, 200});
  Image* high = Box(canvas, "High", {100, 100});
  Image* ghost = Box(canvas, "Ghost", {50, 50});
  ghost->raycastTarget = false;

  EXPECT_EQ(HitName({480, 270}), "High");  // later sibling on top, ghost ignored
  EXPECT_EQ(HitName({560, 270}), "Low");
  EXPECT_EQ(HitName({10, 10}), "Back");
  EXPECT_EQ(HitName({-5, 10}), "none");

  high->gameObject()->SetActive(false);
  EXPECT_EQ(HitName({480, 270}), "Low");
  low->SetEnabled(false);
  EXPECT_EQ(HitName({480, 270}), "Back");
  low->SetEnabled(true);
  high->gameObject()->SetActive(true);

  // A canvas with a higher sorting order wins even though it comes first in the hierarchy...
  popup->SetActive(true);
  EXPECT_EQ(HitName({480, 270}), "PopupBox");
  // ...until its group lets pointers through; then the one underneath gets them.
  auto* group = popup->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName({480, 270}), "High");
  EXPECT_EQ(UiSystem::RaycastAll({480, 270}).size(), 3u);  // High, Low, Back

  // The installed hook is the same query.
  ASSERT_TRUE(Input::uiRaycast());
  EXPECT_EQ(Input::uiRaycast()({480, 270}), high->gameObject());
}

TEST_F(UiRaycastDrawTest, DrawOrderSortingAlphaAndButtonLook) {
  // Built out of order on purpose: the overlay canvas first.
  GameObject* overlay = Canvas0(10);
  Box(overlay, "OverlayBox", {30, 30});
  GameObject* main = Canvas0(0);
  auto* group = main->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Box(main, "A", {10, 10}, {1, 0, 0, 0.8f});
  Image* hidden = Box(main, "Hidden", {11, 11});
  hidden->gameObject()->SetActive(false);
  // A nested canvas that sorts itself under everything.
  RectTransform* nested = CreateUiObject(main, "Nested");
  auto* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();
  nestedCanvas->overrideSorting = true;
  nestedCanvas->sortingOrder = -1;
  Box(nested->gameObject(), "Under", {20, 20});
  Button* button = CreateButton(main, "Go", "OnGoPressed", {40, 20}, "Go!");
  Text* label = button->gameObject()->GetComponentInChildren<Text>();

  DrawList list;
  DrawList::uiCollector()(list);
  ASSERT_EQ(list.items.size(), 5u);
  EXPECT_EQ(list.items[0].size.x, 20);              // nested canvas, sorting -1
  EXPECT_NEAR(list.items[0].color.a, 0.5f, 1e-5f);  // still inside the main canvas's group
  EXPECT_EQ(list.items[1].size.x, 10);
  EXPECT_EQ(list.items[1].kind, DrawItem::Kind::kRect);
  EXPECT_NEAR(list.items[1].color.a, 0.4f, 1e-5f);
  EXPECT_EQ(list.items[2].size.x, 48);  // the button was raised to the touch minimum
  EXPECT_EQ(list.items[3].kind, DrawItem::Kind::kText);
  EXPECT_EQ(list.items[3].text, "Go!");
  EXPECT_EQ(list.items[4].size.x, 30);  // overlay canvas last
  EXPECT_EQ(list.items[4].center, (Vector2{480, 270}));

  // Held: smaller and darker, label included; the hit area stays the same.
  PointerEventData e;
  e.position = {480, 270};
  button->OnPointerDown(e);
  list.items.clear();
  UiSystem::Collect(list);
  EXPECT_NEAR(list.items[2].size.x, 48 * button->pressedScale, 1e-4f);
  EXPECT_NEAR(list.items[2].color.r, button->pressedTint.r, 1e-5f);
  EXPECT_NEAR(list.items[3].fontPx, label->EffectiveFontSize() * button->pressedScale, 1e-4f);
  EXPECT_EQ(button->gameObject()->GetComponent<RectTransform>()->ScreenRect().w, 48);
  button->OnPointerUp(e);

  // Disabled: greyed at half alpha, label too.
  button->interactable = false;
  list.items.clear();
  UiSystem::Collect(list);
  const DrawItem& bg = list.items[2];
  EXPECT_NEAR(bg.color.a, 0.5f * button->disabledAlpha, 1e-5f);
  EXPECT_NEAR(list.items[3].color.a, 0.5f * button->disabledAlpha, 1e-5f);
  Image* image = button->gameObject()->GetComponent<Image>();
  image->color = {1, 0, 0, 1};
  list.items.clear();
  UiSystem::Collect(list);
  EXPECT_NEAR(list.items[2].color.r, list.items[2].color.g, 1e-5f);  // grey, not red
}

}  // namespace
}  // namespace engine
