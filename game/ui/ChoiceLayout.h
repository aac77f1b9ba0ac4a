#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/ShapeLayout.h"

namespace engine {
class RectTransform;
}

// Big choice buttons laid out for the screen's shape, and again when it changes: one row when
// they fit across (a little smaller if need be), else a grid of as few rows as fit, centred.
class ChoiceLayout : public ShapeLayout {
  ENGINE_COMPONENT(ChoiceLayout)
 public:
  std::vector<engine::Ref<engine::RectTransform>> items;  // anchored at the canvas centre
  float size = 200;                                       // each button's side as designed
  float gap = 30;
  float centreY = -30;
  float margin = 24;           // kept clear at the screen's sides
  float headerHeight = 130;    // the title and back button along the top
  float leastRowShare = 0.8f;  // smallest size kept in one row, against `size`

  // Where the buttons go on a canvas of `canvas` units: their centres and their side.
  struct Placement {
    std::vector<engine::Vector2> centres;
    float side = 0;
  };
  Placement PlaceFor(engine::Vector2 canvas) const;

 protected:
  void LayOut(engine::Vector2 canvas) override;
};
