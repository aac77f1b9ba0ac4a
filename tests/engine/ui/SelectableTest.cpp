#include <vector>

#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Selectable.h"

namespace engine {
namespace {

PointerEventData At(Vector2 p, int id = 0) {
  PointerEventData e;
  e.pointerId = id;
  e.position = p;
  return e;
}

class SelectableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = Canvas0();
    button = CreateButton(canvas, "Play", "OnPlayPressed", {200, 100}, "Play");
    sub = button->onClick.Subscribe([this] { ++clicks; });
  }
  // Press, release and click the way the routing delivers them.
  void Tap(Vector2 down, Vector2 up, bool clickBeforeUp = false) {
    button->OnPointerDown(At(down));
    if (clickBeforeUp) button->OnPointerClick(At(up));
    button->OnPointerUp(At(up));
    if (!clickBeforeUp) button->OnPointerClick(At(up));
  }
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  Subscription sub;
  int clicks = 0;
};

TEST_F(SelectableTest, ButtonClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
  const Vector2 centre{480, 270}, edge{575, 315}, outside{10, 10};
  EXPECT_EQ(button->PointerHandlerMask() & kHandlesClick, kHandlesClick);
  Tap(centre, edge);
  EXPECT_EQ(clicks, 1);
  Tap(centre, centre, /*clickBeforeUp=*/true);
  EXPECT_EQ(clicks, 2);
  Tap(centre, outside);
  EXPECT_EQ(clicks, 2);
  button->OnPointerClick(At(centre));  // a click without a press of its own
  EXPECT_EQ(clicks, 2);

  // Switched off: no click, but a tap on it is told as refused (a locked thing can answer).
  int refused = 0;
  Subscription refusals = button->onRefused.Subscribe([&] { ++refused; });
  button->interactable = false;
  Tap(centre, centre);
  button->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(refused, 1);
  Tap(centre, outside);
  EXPECT_EQ(refused, 1);

  // Turned off while held.
  button->interactable = true;
  button->OnPointerDown(At(centre));
  EXPECT_TRUE(button->IsPressed());
  button->interactable = false;
  button->OnPointerUp(At(centre));
  button->OnPointerClick(At(centre));
  EXPECT_EQ(clicks, 2);

  // A locked group above blocks it too.
  button->interactable = true;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(centre, centre);
  button->interactable = false;
  Tap(centre, centre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(refused, 1) << "a blocked button is not refusing anything: it is out of reach";
  button->interactable = true;
  group->interactable = true;

  // A popup that opened over the button while it was held takes the release.
  button->OnPointerDown(At(centre));
  GameObject* popup = Canvas0(1);
  CreateImage(popup, "Blocker", Color::White())->rectTransform().Stretch();
  button->OnPointerUp(At(centre));
  button->OnPointerClick(At(centre));
  EXPECT_EQ(clicks, 2);
  popup->SetActive(false);

  Tap(centre, centre);
  button->Click();
  EXPECT_EQ(clicks, 4);

  EXPECT_TRUE(AnyActive<Button>());
  button->SetEnabled(false);
  EXPECT_FALSE(AnyActive<Button>());
}

TEST_F(SelectableTest, TogglesInAGroupKeepOneOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes;  // +index on, -index-1 off
  std::vector<Subscription> subs;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt = CreateUiObject(canvas, "Option");
    rt->gameObject()->AddComponent<Image>();
    Image* check = CreateImage(rt->gameObject(), "Check", Color::Black());
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    t->graphic = check;
    t->SetGroup(group);
    subs.push_back(t->onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(on ? i : -i - 1); }));
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  Engine::Frame(1 / 60.0f);  // graphics assigned after the toggle woke catch up
  EXPECT_FALSE(toggles[1]->graphic->enabled());
  EXPECT_TRUE(toggles[0]->graphic->enabled());

  toggles[1]->Click();
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_EQ(changes, (std::vector<int>{0, -1, 1}));

  toggles[1]->Click();  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  ASSERT_EQ(group->ActiveToggles().size(), 1u);

  group->allowSwitchOff = true;
  toggles[1]->Click();
  EXPECT_FALSE(group->AnyTogglesOn());

  // Without a group a toggle just flips.
  toggles[2]->SetGroup(nullptr);
  toggles[2]->Click();
  toggles[2]->Click();
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(changes, (std::vector<int>{0, -1, 1, -2, 2, -3}));
}

}  // namespace
}  // namespace engine
