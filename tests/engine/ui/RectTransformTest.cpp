/*
 * Checks where a UI rectangle ends up on screen when it is described by anchors, a pivot, a size
 * and an offset from the anchors. A table of cases runs under one centred parent panel, and each
 * case is compared three ways: local position, own rect and screen rect. Later tests resize the
 * parent, move a child through its transform, apply scale and rotation, and change the screen
 * size. The expected numbers are worked out by hand from the 960x540 screen, so a change to that
 * size or to the parent panel invalidates them.
 */
#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// One row of input and expected output. The sizes and positions go in either as sizeDelta and
// anchoredPosition or as two offsets; the pair that viaOffsets leaves out is not applied.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  bool viaOffsets;  // set offsetMin/offsetMax instead of sizeDelta/anchoredPosition
  Vector2 offMin, offMax;
  // Pivot position measured from the parent's pivot, which is the panel's centre. For the
  // bottom-left case the anchor is at (-200, -100), and adding (10, 20) gives (-190, -80).
  Vector2 wantLocal;
  // wantRect is measured from the object's own pivot, so its x and y are zero or negative here.
  // wantScreen is the panel centre (480, 270) plus wantLocal plus the wantRect corner: for the
  // top-right case, x is 480 + 195 - 100 = 575.
  Rect wantRect, wantScreen;
};

// Parent: a 400x200 panel centred on the screen, so its rect spans x 280..680, y 170..370.
// clang-format off
const RectCase kCases[] = {
    // name, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, viaOffsets, offsetMin,
    // offsetMax -> local position, rect, screen rect
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, false, {}, {},
     {0, 0}, {-50, -25, 100, 50}, {430, 245, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, false, {}, {},
     {-190, -80}, {0, 0, 100, 50}, {290, 190, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, false, {}, {},
     {195, 95}, {-100, -50, 100, 50}, {575, 315, 100, 50}},
    {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {}, {}, true, {10, 20}, {-30, -40},
     {-10, -10}, {-180, -70, 360, 140}, {290, 190, 360, 140}},
    {"top bar stretched across", {0, 1}, {1, 1}, {.5f, 1}, {-20, 60}, {0, -10}, false, {}, {},
     {0, 90}, {-190, -60, 380, 60}, {290, 300, 380, 60}},
    {"pivot top-left, centre anchor", {.5f, .5f}, {.5f, .5f}, {0, 1}, {80, 40}, {0, 0}, false,
     {}, {}, {0, 0}, {0, -40, 80, 40}, {480, 230, 80, 40}},
};
// clang-format on

class RectTransformTest : public UiTest {
 protected:
  RectTransform* MakeParent() {
    // Only the size is set; the default anchors, pivot and position are what centre the panel.
    RectTransform* p = CreateUiObject(Canvas0(), "Panel");
    p->sizeDelta = {400, 200};
    return p;
  }
  RectTransform* MakeChild(RectTransform* parent, const RectCase& c) {
    RectTransform* rt = CreateUiObject(parent->gameObject(), c.name);
    // Anchors and pivot go in first because what follows is measured against them: offsets from
    // the anchor corners, the anchored position from the anchors to the pivot.
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    if (c.viaOffsets) {
      rt->SetOffsetMin(c.offMin);
      rt->SetOffsetMax(c.offMax);
    } else {
      // With stretched anchors sizeDelta is added to the anchor span rather than being the size:
      // the top bar gets 400 - 20 = 380 wide, but 0 + 60 = 60 high because its anchors coincide
      // vertically.
      rt->sizeDelta = c.sizeDelta;
      rt->SetAnchoredPosition(c.anchoredPosition);
    }
    return rt;
  }
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndOffsets) {
  RectTransform* parent = MakeParent();
  // Every expected value in the table assumes this rect, so a wrong parent shows up here before
  // the cases fail.
  ExpectRect(parent->ScreenRect(), {280, 170, 400, 200}, "parent");
  for (const RectCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeChild(parent, c);
    Vector3 local = rt->transform().localPosition();
    EXPECT_NEAR(local.x, c.wantLocal.x, 1e-3f);
    EXPECT_NEAR(local.y, c.wantLocal.y, 1e-3f);
    ExpectRect(rt->rect(), c.wantRect, "rect");
    ExpectRect(rt->ScreenRect(), c.wantScreen, "screen");
    // Offsets are the rect edges relative to the anchor corners.
    Rect pr = parent->rect();
    // An anchor is a fraction of the parent rect, which starts at (-200, -100) in the parent's own
    // space. Anchor 1 on x therefore gives -200 + 400 = 200, the right edge.
    Vector2 cornerMin{pr.x + pr.w * c.anchorMin.x, pr.y + pr.h * c.anchorMin.y};
    Vector2 cornerMax{pr.x + pr.w * c.anchorMax.x, pr.y + pr.h * c.anchorMax.y};
    Vector2 om = rt->offsetMin(), oM = rt->offsetMax();
    // Adding wantRect to the local position gives the edges in the parent's space. In the
    // stretched case the left edge is -10 - 180 = -190, and 10 to the right of the corner at -200,
    // which is the offset that was set.
    EXPECT_NEAR(local.x + c.wantRect.x - cornerMin.x, om.x, 1e-3f);
    EXPECT_NEAR(local.y + c.wantRect.y - cornerMin.y, om.y, 1e-3f);
    EXPECT_NEAR(local.x + c.wantRect.x + c.wantRect.w - cornerMax.x, oM.x, 1e-3f);
    EXPECT_NEAR(local.y + c.wantRect.y + c.wantRect.h - cornerMax.y, oM.y, 1e-3f);
    // One component of each offset is read back directly; the edge checks above already cover the
    // other two. The other branch checks that the anchored position survives a round trip.
    if (c.viaOffsets) {
      EXPECT_NEAR(om.x, c.offMin.x, 1e-3f);
      EXPECT_NEAR(oM.y, c.offMax.y, 1e-3f);
    } else {
      EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
      EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    }
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndLocalPositionMovesThePivot) {
  RectTransform* parent = MakeParent();
  // The rows are picked by index: 3 is the stretched one, 2 the top-right corner. Reordering the
  // table breaks the numbers below.
  RectTransform* stretched = MakeChild(parent, kCases[3]);
  RectTransform* corner = MakeChild(parent, kCases[2]);

  parent->sizeDelta = {600, 300};  // now x 180..780, y 120..420
  // The insets stay 10, 20, 30 and 40, so the size becomes 600 - 40 = 560 by 300 - 60 = 240.
  ExpectRect(stretched->ScreenRect(), {190, 140, 560, 240}, "stretched keeps its insets");
  EXPECT_NEAR(stretched->offsetMin().x, 10, 1e-3f);
  ExpectRect(corner->ScreenRect(), {675, 365, 100, 50}, "corner stays in the corner");
  // The right edge is now 300 from the parent's centre, less the anchored 5.
  EXPECT_NEAR(corner->transform().localPosition().x, 295, 1e-3f);

  // Sliding the local position (what a tween does) moves the object and its anchored position.
  Vector3 p = corner->transform().localPosition();
  // Only y changes: the anchored position goes from -5 to -105 and the screen y from 365 to 265.
  corner->transform().SetLocalPosition({p.x, p.y - 100, 0});
  EXPECT_NEAR(corner->anchoredPosition().y, -105, 1e-3f);
  EXPECT_NEAR(corner->ScreenRect().y, 265, 1e-3f);

  // Moving the anchors keeps the anchored position: re-anchored to the bottom-right corner.
  corner->SetAnchors({1, 0}, {1, 0});
  EXPECT_NEAR(corner->anchoredPosition().y, -105, 1e-3f);
  // The pivot is at the top edge, so y + h is the pivot's height on screen: 105 below the parent's
  // bottom edge at 120, which is 15.
  EXPECT_NEAR(corner->ScreenRect().y + corner->ScreenRect().h, 120 - 105, 1e-3f);

  stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::kHorizontal, 100);
  EXPECT_NEAR(stretched->rect().w, 100, 1e-3f);
  // The anchors span the parent's 600, so a width of 100 needs a sizeDelta of 100 - 600 = -500.
  EXPECT_NEAR(stretched->sizeDelta.x, -500, 1e-3f);
}

TEST_F(RectTransformTest, ScreenRectsAtTheReferenceScreen) {
  GameObject* canvas = Canvas0();
  ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(), {0, 0, 960, 540}, "canvas");
  RectTransform* full = CreateUiObject(canvas, "Full");
  full->Stretch();
  ExpectRect(full->ScreenRect(), {0, 0, 960, 540}, "stretched");
  RectTransform* button = CreateUiObject(full->gameObject(), "Button");
  button->Place({0, 0}, {20, 20}, {120, 60});
  ExpectRect(button->ScreenRect(), {20, 20, 120, 60}, "bottom-left button");
  button->Place({1, 1}, {-20, -20}, {120, 60});
  // The far edges are 820 + 120 = 940 and 460 + 60 = 520, both 20 short of the corner. That holds
  // only if Place moves the pivot to the anchored corner too.
  ExpectRect(button->ScreenRect(), {820, 460, 120, 60}, "top-right button");

  // Scale and rotation come from the transforms; hit tests are exact, bounds are axis-aligned.
  RectTransform* bar = CreateUiObject(full->gameObject(), "Bar");
  bar->sizeDelta = {100, 10};
  bar->transform().SetLocalScale({2, 2, 1});
  bar->transform().SetLocalRotationZ(90);
  // Scaled, the bar is 200 by 20; a quarter turn swaps the sides around the centre (480, 270),
  // giving 20 by 200 from (470, 170).
  ExpectRect(bar->ScreenRect(), {470, 170, 20, 200}, "rotated bar");
  EXPECT_TRUE(bar->ContainsScreenPoint({480, 360}));
  // This point would be inside the bar before its rotation, when it spans x 380 to 580.
  EXPECT_FALSE(bar->ContainsScreenPoint({560, 270}));
}

TEST_F(RectTransformTest, ScalerFollowsTheScreenSize) {
  struct {
    Vector2 screen;
    float match, want;
  } cases[] = {{{960, 540}, 0, 1},
               {{960, 540}, 1, 1},
               {{1920, 1080}, .5f, 2},
               {{1920, 540}, 0, 2},
               {{1920, 540}, 1, 1},
               {{1920, 540}, .5f, std::sqrt(2.0f)},
               {{480, 540}, .5f, std::sqrt(0.5f)}};
  // The width and height ratios are blended by match as powers, not averaged: ratios 2 and 1 at
  // one half give the square root of 2, where a plain average would give 1.5.
  for (auto& c : cases)
    EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, {960, 540}, c.match), c.want, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;

  Camera::screenWidth() = 1920;
  Camera::screenHeight() = 1080;
  GameObject* canvas = Canvas0();
  RectTransform* full = CreateUiObject(canvas, "Full");
  full->Stretch();
  RectTransform* button = CreateUiObject(canvas, "Button");
  button->Place({0, 0}, {20, 20}, {100, 50});
  EXPECT_NEAR(full->rect().w, 960, 1e-3f);  // canvas units stay at the reference
  ExpectRect(full->ScreenRect(), {0, 0, 1920, 1080}, "full screen");
  // Both screen ratios are 2, so the scale is 2 whatever the match: the position 20 becomes 40 and
  // the size 100x50 becomes 200x100.
  ExpectRect(button->ScreenRect(), {40, 40, 200, 100}, "scaled button");
}

}  // namespace
}  // namespace engine
