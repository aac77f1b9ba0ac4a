/*
 * Arranges square choices in one row, or in balanced rows when a single row would shrink them too
 * far. PlaceFor only computes the shared side and the centres; LayOut applies them to the items.
 * Positions are measured from the middle of the canvas, with y growing upwards.
 */
#include "game/ui/ChoiceLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

ChoiceLayout::Placement ChoiceLayout::PlaceFor(engine::Vector2 canvas) const {
  Placement p;
  int n = static_cast<int>(items.size());
  if (n == 0) return p;
  float across = canvas.x - 2 * margin;
  float high = canvas.y - headerHeight - margin;
  // One row, shrunk a little if that is all it takes.
  float rowSide =
      std::min(size, (across - gap * static_cast<float>(n - 1)) / static_cast<float>(n));
  int columns = n, rows = 1;
  float side = rowSide;
  if (rowSide < size * leastRowShare) {
    // A row has one gap fewer than it has squares, hence the extra gap: with size 100 and gap 20,
    // a width of 340 gives 360 / 120 = 3. At least one column is kept, so the next line never
    // divides by zero.
    int fit = std::max(1, static_cast<int>(std::floor((across + gap) / (size + gap))));
    rows = (n + fit - 1) / fit;
    columns = (n + rows - 1) / rows;  // balanced: 2 x 2 rather than 3 + 1
    side = std::min({size, (across - gap * static_cast<float>(columns - 1)) / columns,
                     (high - gap * static_cast<float>(rows - 1)) / rows});
  }
  float top = centreY + (static_cast<float>(rows - 1) * (side + gap)) / 2;
  // Tall screens keep the grid clear of the header.
  top = std::min(top, canvas.y / 2 - headerHeight - side / 2);
  for (int i = 0; i < n; ++i) {
    int row = i / columns, col = i % columns;
    // A short last row is centred by its own count: five items in three columns make rows of 3 and
    // 2.
    int inRow = std::min(columns, n - row * columns);
    float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * (side + gap);
    p.centres.push_back({x, top - static_cast<float>(row) * (side + gap)});
  }
  p.side = side;
  return p;
}

void ChoiceLayout::LayOut(engine::Vector2 canvas) {
  Placement p = PlaceFor(canvas);
  for (size_t i = 0; i < items.size() && i < p.centres.size(); ++i) {
    items[i]->anchorMin = items[i]->anchorMax = {0.5f, 0.5f};
    items[i]->SetAnchoredPosition(p.centres[i]);
    items[i]->sizeDelta = {p.side, p.side};
  }
}
