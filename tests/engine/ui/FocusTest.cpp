#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Focus.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Three buttons in a row at the top and one below; a panel may cover the lower one.
class FocusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Engine::inputHook() = [] { Input::ProcessFrame(); };  // the world keeps it for this test only
    canvas = Canvas0();
    auto add = [&](const char* name, Vector2 pos) {
      Button* b =
          CreateButton(canvas, name, name, ButtonLook{{0.5f, 0.5f}, pos, {100, 80}, nullptr});
      subs.push_back(b->onClick.Subscribe([this, name] { pressed.push_back(name); }));
      return b;
    };
    add("Right", {300, 150});
    add("Left", {-300, 150});
    add("Middle", {0, 150});
    add("Below", {0, -150});
  }
  void Frame() { Engine::Frame(kDt); }
  void Key(Key k, bool shift = false) {
    if (shift) Input::QueueKey(Key::kShift, true);
    Input::QueueKey(k, true);
    Frame();
    Input::QueueKey(k, false);
    if (shift) Input::QueueKey(Key::kShift, false);
    Frame();
  }
  std::string FocusedName() {
    GameObject* f = Focus::Focused();
    return f ? f->name() : "";
  }
  GameObject* canvas = nullptr;
  std::vector<Subscription> subs;
  std::vector<std::string> pressed;
};

TEST_F(FocusTest, TabWalksInReadingOrderAndReturnPresses) {
  Frame();
  EXPECT_EQ(FocusedName(), "");  // no ring before a key is used
  Key(Key::kTab);
  EXPECT_EQ(FocusedName(), "Left");  // the first key only shows where the focus is
  Key(Key::kTab);
  EXPECT_EQ(FocusedName(), "Middle");
  Key(Key::kTab);
  Key(Key::kTab);
  EXPECT_EQ(FocusedName(), "Below");
  Key(Key::kTab);
  EXPECT_EQ(FocusedName(), "Left");  // round again
  Key(Key::kTab, /*shift=*/true);
  EXPECT_EQ(FocusedName(), "Below");
  // Shift pressed and let go around Tab within one frame, as a quick hand (or a script) does.
  Input::QueueKey(Key::kShift, true);
  Input::QueueKey(Key::kTab, true);
  Input::QueueKey(Key::kTab, false);
  Input::QueueKey(Key::kShift, false);
  Frame();
  EXPECT_EQ(FocusedName(), "Right");
  Key(Key::kTab);
  Key(Key::kUp);
  EXPECT_EQ(FocusedName(), "Middle");
  Key(Key::kRight);
  EXPECT_EQ(FocusedName(), "Right");
  Key(Key::kRight);  // nothing further that way: it stays
  EXPECT_EQ(FocusedName(), "Right");
  Key(Key::kReturn);
  Key(Key::kSpace);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Right", "Right"}));
  // The pointer takes over: the ring goes.
  Input::QueuePointer(Input::PointerPhase::kDown, {10, 10}, 0, false);
  Frame();
  EXPECT_EQ(FocusedName(), "");
}

TEST_F(FocusTest, WhatAPanelCoversCannotBeReached) {
  // A panel's dim over the whole screen with the panel's one button on it.
  CreateImage(canvas, "Dim", {0, 0, 0, 0.5f})->rectTransform().Stretch();
  CreateButton(canvas, "Close", "OnClosePressed",
               ButtonLook{{0.5f, 0.5f}, {0, 0}, {90, 90}, nullptr});
  Frame();
  std::vector<std::string> names;
  for (const FocusTarget& t : Focus::Targets()) names.push_back(t.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Close"}));
}

TEST_F(FocusTest, ScanningStepsByItselfAndAnyTapSelectsWhatIsFocused) {
  Focus::SetScanInterval(1.0f);
  Frame();
  EXPECT_EQ(FocusedName(), "Left");
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(FocusedName(), "Left");
  Frame();
  Frame();
  EXPECT_EQ(FocusedName(), "Middle");
  // A tap on another button selects the focused one, not the one under the finger.
  Vector2 below{480, 120};
  Input::QueuePointer(Input::PointerPhase::kDown, below, 0, false);
  Frame();
  Input::QueuePointer(Input::PointerPhase::kUp, below, 0, false);
  Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Middle"}));
  Focus::SetScanInterval(0);
  Key(Key::kTab);
  EXPECT_EQ(FocusedName(), "Middle");  // scanning off: the keys go on from where it was
}

TEST_F(FocusTest, ReturnTypesIntoAFieldAndTabLeavesIt) {
  RectTransform* rt = CreateUiObject(canvas, "Year");
  rt->sizeDelta = {200, 60};
  rt->SetAnchoredPosition({0, -40});
  CreateImage(rt->gameObject(), "Back", Color::White())->rectTransform().Stretch({0, 0}, {0, 0});
  auto* field = rt->gameObject()->AddComponent<InputField>();
  Frame();
  ASSERT_TRUE(Focus::SetFocus(rt->gameObject()));
  Key(Key::kReturn);
  EXPECT_TRUE(field->isFocused());
  Key(Key::kDown);  // the field keeps its keys while it is typed in
  EXPECT_EQ(FocusedName(), "Year");
  Key(Key::kTab);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(FocusedName(), "Below");
  Key(Key::kReturn);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Below"}));
}

TEST_F(FocusTest, ArrowsSetAFocusedSliderInWholeSteps) {
  RectTransform* rt = CreateUiObject(canvas, "Volume");
  rt->sizeDelta = {240, 52};
  rt->SetAnchoredPosition({0, 0});
  CreateImage(rt->gameObject(), "Track", Color::White())->rectTransform().Stretch({0, 0}, {0, 0});
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->SetValue(0.5f, false);
  Frame();
  ASSERT_TRUE(Focus::SetFocus(rt->gameObject()));
  Key(Key::kLeft);
  Key(Key::kLeft);
  EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
  for (int i = 0; i < 12; ++i) Key(Key::kRight);
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(FocusedName(), "Volume");  // left and right stay on the slider
  Key(Key::kUp);
  EXPECT_EQ(FocusedName(), "Middle");
}

// No focus targets here, so nothing uses the keys before the test reads them.
using KeyRepeatTest = UiTest;

TEST_F(KeyRepeatTest, HeldKeysRepeatAtAFollowablePace) {
  Engine::inputHook() = [] { Input::ProcessFrame(); };
  auto Frame = [] { Engine::Frame(kDt); };
  Input::QueueKey(Key::kRight, true);
  int repeats = 0;
  for (int i = 0; i < 60; ++i) {  // one second held
    Frame();
    repeats += Input::GetKeyRepeat(Key::kRight) ? 1 : 0;
  }
  // The press, then after half a second one repeat every fifth of a second.
  EXPECT_EQ(repeats, 1 + 3);
  Input::QueueKey(Key::kRight, false);
  Input::QueueKey(Key::kReturn, true);
  repeats = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    repeats += Input::GetKeyDown(Key::kReturn) ? 1 : 0;
  }
  EXPECT_EQ(repeats, 1);  // Return never repeats
}

TEST(FocusNearestTest, GoesToTheNearestAlongTheWayAsked) {
  // A 3 x 3 grid of 100-pixel cells, indexed row by row from the top left.
  std::vector<Rect> grid;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) grid.push_back({col * 100.0f, (2 - row) * 100.0f, 80, 80});
  struct Case {
    int from, dx, dy, want;
  } cases[] = {
      {4, 1, 0, 5},  {4, -1, 0, 3}, {4, 0, 1, 1}, {4, 0, -1, 7},  // the four neighbours
      {5, 1, 0, -1}, {0, 0, 1, -1},                               // the edge: nothing
      {6, 0, 1, 3},  {2, -1, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Focus::Nearest(grid, c.from, c.dx, c.dy), c.want) << c.from << " " << c.dx << c.dy;
  EXPECT_EQ(Focus::Nearest(grid, 9, 1, 0), -1);  // a stale index
}

}  // namespace
}  // namespace engine
