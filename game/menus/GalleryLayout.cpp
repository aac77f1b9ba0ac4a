#include "game/menus/GalleryLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PuzzleButtonsPlacer.h"

void GalleryLayout::Start() {
  Apply();
}

void GalleryLayout::LateUpdate() {
  engine::Canvas* canvas = engine::RootCanvasOf(gameObject());
  if (canvas && canvas->SizeInCanvasUnits() != laidOutFor_) Apply();
}

void GalleryLayout::Apply() {
  engine::Canvas* canvas = engine::RootCanvasOf(gameObject());
  if (!canvas || !viewport) return;
  laidOutFor_ = canvas->SizeInCanvasUnits();
  bool upright = laidOutFor_.y > laidOutFor_.x;
  int columns = upright ? 2 : 3;
  float rowHeight = 198;
  for (PuzzleButtonsPlacer* page :
       viewport->gameObject()->GetComponentsInChildren<PuzzleButtonsPlacer>(true)) {
    page->columns = columns;
    rowHeight = page->cellSize.y;
    page->LayOutButtons();
  }
  engine::Vector2 size = widePageSize;
  if (upright) size = {std::min(laidOutFor_.x, widePageSize.x), rowHeight * 3 + 10};
  viewport->sizeDelta = size;
  float arrowY = upright ? viewport->anchoredPosition().y - size.y / 2 - 40 : wideArrowY;
  if (previousArrow) previousArrow->SetAnchoredPosition({arrowInset, arrowY});
  if (nextArrow) nextArrow->SetAnchoredPosition({-arrowInset, arrowY});
}
