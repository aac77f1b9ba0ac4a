/*
 * Checks the small layout components and helpers: camera size for different window shapes, minimum
 * button size, bobbing and pulsing motion, a pinned position, stretched bounds and the version
 * label. The camera test is plain arithmetic, while the others build their objects under the
 * MenuUI canvas of a loaded scene and let frames or seconds pass. The motion tests switch the
 * object off in mid-movement, because that is the moment when it has to return to its starting
 * state.
 */
#include "game/ui/LayoutHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/scenedata/UiBuild.h"
#include "game/scenes/SceneNames.h"
#include "game/ui/ScaleableCamera.h"
#include "tests/support/GameFixture.h"

namespace {

// At the 960 x 540 shape or wider the size stays 4.5. A narrower window needs a larger size so the
// full design width still fits: 1024 x 768 has the ratio 1.333 against 1.778, giving 4.5 * 1.778 /
// 1.333 = 6, and a square window gives 4.5 * 1.778 = 8.
TEST(ScaleableCameraTest, SizeKeepsTheDesignAreaWhole) {
  struct Case {
    float w, h, size;
  };
  for (Case c : {Case{960, 540, 4.5f}, Case{1920, 1080, 4.5f}, Case{1024, 768, 6.0f},
                 Case{2400, 1080, 4.5f}, Case{540, 540, 8.0f}})
    EXPECT_NEAR(ScaleableCamera::OrthographicSize(c.w, c.h, 960, 540, 30), c.size, 1e-4)
        << c.w << "x" << c.h;
}

class LayoutHelpersTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow(QV::scenes::kProblemSelect);
    canvas = engine::SceneManager::FindByPath("MenuUI");
  }
  engine::GameObject* canvas = nullptr;
};

TEST_F(LayoutHelpersTest, GameButtonsAreNeverSmallerThanTheMinimumTouchSize) {
  bool clicked = false;
  // The asked size is 20 x 60. Just the width is below the minimum and gets raised; the height,
  // anchor and position must come through unchanged.
  engine::Button* small = scenedata::ui::MakeButton(canvas, "Small", "OnSmallPressed",
                                                    "UI/Button Round", scenedata::ui::kTopRight,
                                                    {-10, -8}, {20, 60}, [&] { clicked = true; });
  auto* rect = small->gameObject()->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, engine::kMinTouchTarget);
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 60);
  EXPECT_EQ(rect->anchorMin, scenedata::ui::kTopRight);
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-10, -8}));
  EXPECT_NE(small->gameObject()->GetComponent<engine::Image>()->sprite, nullptr);
  small->onClick.Invoke();
  EXPECT_TRUE(clicked);
}

TEST_F(LayoutHelpersTest, BobbingReturnsToItsStartWithoutDrifting) {
  engine::GameObject* o = scenedata::ui::MakeRect(canvas, "Bob", {0.5f, 0.5f}, {0, 100}, {50, 50});
  auto* bob = o->AddComponent<MoveUpDown>();
  bob->yPosDecVal = 20;
  // Several rounds, each stopped away from the start, would let a small error add up if the
  // component took its current position as the new start when enabled again.
  for (int round = 0; round < 3; ++round) {
    Seconds(0.9f);
    EXPECT_LT(o->transform().localPosition().y, 100);
    o->SetActive(false);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 100);
    o->SetActive(true);
  }
  EXPECT_FLOAT_EQ(bob->startingPos.y, 100);
}

TEST_F(LayoutHelpersTest, PulseAndPinAndBoundsAndVersion) {
  engine::GameObject* o = scenedata::ui::MakeRect(canvas, "Pulse", {0.5f, 0.5f}, {0, 0}, {50, 50});
  o->AddComponent<ScaleInOut>();
  Seconds(0.5f);
  EXPECT_GT(o->transform().localScale().x, 1.0f);
  // The pulse may reach 1.1 but not pass it; the small extra allows for float rounding.
  EXPECT_LE(o->transform().localScale().x, 1.1f + 1e-4f);
  o->SetActive(false);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);

  engine::GameObject* pinned =
      scenedata::ui::MakeRect(canvas, "Pinned", {0, 0}, {30, 40}, {50, 50});
  pinned->AddComponent<FixRectTransform>();
  // One frame runs before the move so the component has had its chance to note the original
  // position; the frame after the move is when it puts the object back.
  Frames(1);
  auto* rect = pinned->GetComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({300, 300});
  Frames(1);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(30, 40));

  engine::GameObject* filled =
      scenedata::ui::MakeRect(canvas, "Fill", {0.5f, 0.5f}, {5, 5}, {10, 10});
  auto* fillRect = filled->GetComponent<engine::RectTransform>();
  // Stretched over the whole parent, the rect takes its size from its offsets. Two units beyond
  // each edge of a 960 wide parent make 960 + 2 + 2 = 964.
  fillRect->SetAnchors({0, 0}, {1, 1});
  RectTransformExtension::AdjustBounds(*fillRect);
  EXPECT_EQ(fillRect->offsetMin(), engine::Vector2(-2, -2));
  EXPECT_EQ(fillRect->offsetMax(), engine::Vector2(2, 2));
  EXPECT_FLOAT_EQ(fillRect->rect().w, 964);

  engine::GameObject* label =
      scenedata::ui::MakeRect(canvas, "Version", {0.5f, 0.5f}, {0, 0}, {200, 40});
  // The label is off while its components are added, so both exist when it is switched on. No
  // frame runs before the check, so the text has to be in place by the time SetActive returns.
  label->SetActive(false);
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<VersionText>();
  label->SetActive(true);
  EXPECT_EQ(text->text, engine::Application::version());
}

}  // namespace
