/*
 * Fits the gallery's pages to the canvas. Each placer under the viewport gets its column count and
 * places its buttons again, then the viewport is sized and the arrows are moved to match.
 */
#include "game/menus/GalleryLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PuzzleButtonsPlacer.h"

void GalleryLayout::LayOut(engine::Vector2 canvas) {
  if (!viewport) return;
  bool upright = canvas.y > canvas.x;
  int columns = upright ? 2 : 3;
  float rowHeight = 198;
  for (PuzzleButtonsPlacer* page :
       viewport->gameObject()->GetComponentsInChildren<PuzzleButtonsPlacer>(true)) {
    page->columns = columns;
    rowHeight = page->cellSize.y;
    page->LayOutButtons();
  }
  engine::Vector2 size = widePageSize;
  // Three rows of the last page's cell height plus 10: a cell 210 high gives 640. The starting 198
  // counts only when there is no page.
  if (upright) size = {std::min(canvas.x, widePageSize.x), rowHeight * 3 + 10};
  viewport->sizeDelta = size;
  float arrowY = upright ? viewport->anchoredPosition().y - size.y / 2 - 40 : wideArrowY;
  if (previousArrow) previousArrow->SetAnchoredPosition({arrowInset, arrowY});
  if (nextArrow) nextArrow->SetAnchoredPosition({-arrowInset, arrowY});
}
