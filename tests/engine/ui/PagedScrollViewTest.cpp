#include "engine/ui/PagedScrollView.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSpace.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class PagedScrollViewTest : public UiTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  void SetUp() override {
    UiTest::SetUp();
    Engine::inputHook() = [] { Input::ProcessFrame(); };
    GameObject* canvas = Canvas0();
    RectTransform* viewport = CreateUiObject(canvas, "Viewport");
    viewport->Place({0.5f, 0.5f}, {0, 0}, {960, 400});
    view = viewport->gameObject()->AddComponent<PagedScrollView>();
    viewport->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0};  // catches the finger
    RectTransform* content = CreateUiObject(viewport->gameObject(), "Content");
    view->content = content->gameObject();
    for (int i = 0; i < 4; ++i) pages.push_back(CreateUiObject(content->gameObject(), "Page"));
    view->previousButton = CreateButton(canvas, "Prev", "", {80, 80});
    view->nextButton = CreateButton(canvas, "Next", "", {80, 80});
    sub = view->onPageChanged.Subscribe([this](int p) { reports.push_back(p); });
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }
  // A finger moving `dx` pixels over `steps` frames, then lifted.
  void Swipe(float dx, int steps) {
    Vector2 from{300, 200};  // clear of the arrows in the middle
    Input::QueuePointer(Input::PointerPhase::kDown, from, 0, false);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::QueuePointer(Input::PointerPhase::kMove, from + Vector2{dx * i / steps, 0}, 0, false);
      Frames(1);
    }
    Input::QueuePointer(Input::PointerPhase::kUp, from + Vector2{dx, 0}, 0, false);
    Frames(1);
  }
  float PageScreenX(int i) { return UiWorldPosition(pages[i]->gameObject()).x; }

  PagedScrollView* view = nullptr;
  std::vector<RectTransform*> pages;
  std::vector<int> reports;
  Subscription sub;
};

TEST_F(PagedScrollViewTest, AJumpToThePageShownIsStillReported) {
  view->GoToScreen(0);
  Frames(1);
  EXPECT_EQ(reports, std::vector<int>{0});
  view->JumpToScreen(2);
  Frames(1);
  EXPECT_EQ(reports, (std::vector<int>{0, 2}));
  EXPECT_NEAR(PageScreenX(2), 480, 0.01f);
}

TEST_F(PagedScrollViewTest, FlingsTurnOnePageSlowDragsSnapToTheNearest) {
  // 120 pixels in 4 frames is 1800 pixels a second; the slow drags below run at 200 and 600.
  Swipe(-120, 4);  // short and fast: next page
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_TRUE(view->IsSettled());
  EXPECT_NEAR(PageScreenX(1), 480, 0.01f);
  Swipe(-200, 60);  // slow and short of half a page: back where it was
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 1);
  Swipe(-600, 60);  // slow but past half a page
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 2);
  Swipe(900, 4);  // a fling turns one page, not two
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 1);
  // The second 1 comes from the drag that snapped back: a release reports the page it lands on
  // even if that is unchanged.
  EXPECT_EQ(reports, (std::vector<int>{1, 1, 2, 1}));
}

class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// At rest only the page shown and its neighbours do per-frame work; the far ones wake as soon as
// the row moves, before they can come into view, and are counted as pages all along.
TEST_F(PagedScrollViewTest, FarPagesSleepAtRestAndWakeWhenTheRowMoves) {
  std::vector<Ticker*> tickers;
  for (auto* page : pages) tickers.push_back(page->gameObject()->AddComponent<Ticker>());
  Frames(2);
  auto updates = [&] {
    std::vector<int> out;
    for (auto* t : tickers) out.push_back(t->updates);
    return out;
  };
  auto before = updates();
  Frames(10);
  auto after = updates();
  EXPECT_EQ(after[0] - before[0], 10);
  EXPECT_EQ(after[1] - before[1], 10);
  EXPECT_EQ(after[2], before[2]);  // two pages away
  EXPECT_EQ(after[3], before[3]);
  EXPECT_EQ(view->PageCount(), 4);
  EXPECT_TRUE(pages[3]->gameObject()->activeInHierarchy());
  view->GoToScreen(3);
  Frames(1);
  before = updates();
  Frames(1);
  EXPECT_EQ(updates()[3] - before[3], 1);  // awake while gliding past page 2
  Frames(60);
  ASSERT_TRUE(view->IsSettled());
  before = updates();
  Frames(5);
  after = updates();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2] - before[2], 5);
  EXPECT_EQ(after[3] - before[3], 5);
}

TEST_F(PagedScrollViewTest, ArrowsTurnPagesAndGreyOutAtTheEnds) {
  EXPECT_FALSE(view->previousButton->interactable);
  view->nextButton->Click();
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_TRUE(view->previousButton->interactable);
  view->JumpToScreen(3);
  Frames(1);
  EXPECT_FALSE(view->nextButton->interactable);
  // Pages taken away under the view: it stays within the row.
  Destroy(pages[3]->gameObject());
  // Page 3 was shown, so the view must fall back to page 1, the last of the two left, and report
  // it.
  Destroy(pages[2]->gameObject());
  Frames(60);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_EQ(view->PageCount(), 2);
  EXPECT_EQ(reports.back(), 1);
}

TEST_F(UiTest, ReparentingKeepsTheScreenPlaceAndSize) {
  GameObject* canvas = Canvas0();
  RectTransform* a = CreateUiObject(canvas, "A");
  a->Place({0.5f, 0.5f}, {100, 50}, {200, 200});
  a->transform().SetLocalScale({2, 2, 1});
  RectTransform* child = CreateUiObject(a->gameObject(), "Child");
  child->Place({0.5f, 0.5f}, {30, -20}, {40, 40});
  Rect before = child->ScreenRect();
  // The parent's scale of 2 turns the child's offset (30, -20) into (60, -40) and its size of 40
  // into 80 on screen; both must survive the move to the unscaled canvas.
  SetParentKeepingScreen(child->gameObject(), canvas);
  EXPECT_EQ(child->gameObject()->parent(), canvas);
  ExpectRect(child->ScreenRect(), before, "after reparenting");
  Vector3 p = UiWorldPosition(child->gameObject());
  EXPECT_NEAR(p.x, 480 + 100 + 60, 1e-3f);
  EXPECT_NEAR(p.y, 270 + 50 - 40, 1e-3f);
}

}  // namespace
}  // namespace engine
