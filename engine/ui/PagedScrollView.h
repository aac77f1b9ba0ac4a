#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;

// A horizontal row of pages, one viewport wide each, that a finger drags and flings and that snaps
// to whole pages. The pages are the active children of `content`; the view lays them out itself,
// so pages may come and go. Every time it comes to rest on a page (after a drag, a fling, an arrow
// or GoToScreen, even one that asks for the page already shown) it reports that page, 0-based.
class PagedScrollView : public Component {
  ENGINE_COMPONENT(PagedScrollView)
 public:
  Ref<GameObject> content;
  // Page arrows; the view listens to them and greys out the one that leads nowhere.
  Ref<Button> previousButton;
  Ref<Button> nextButton;
  // A release faster than this (canvas units per second) turns the page even after a short swipe.
  float flingSpeed = 400;
  // How briskly the row glides to its page: the remaining distance shrinks by e^-k per second.
  float snapSharpness = 14;

  Event<int> onPageChanged;

  int PageCount() const;
  // The page the view shows or is heading to.
  int CurrentPage() const { return target_; }
  bool IsSettled() const { return !dragging_ && !moving_; }
  void GoToScreen(int page);
  void NextScreen() { GoToScreen(target_ + 1); }
  void PreviousScreen() { GoToScreen(target_ - 1); }
  // Puts the row on the page at once (still reported on the next frame).
  void JumpToScreen(int page);

  unsigned PointerHandlerMask() const override {
    return kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag;
  }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Start() override;
  // Lays the pages out, glides towards the target page, reports arrival.
  void LateUpdate() override;

 private:
  float PageWidth() const;
  float PixelsPerUnit() const;
  void Layout();
  void UpdateArrows();
  int Clamp(int page) const;

  float position_ = 0;  // scroll offset in canvas units: page i shows at i * PageWidth()
  int target_ = 0;
  int dragStartPage_ = 0;
  float velocity_ = 0;  // canvas units per second, of the row
  bool dragging_ = false;
  bool moving_ = false;
  Subscription previousClick_, nextClick_;
};

}  // namespace engine
