#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// A bar that slides in from the left edge and back; a press anywhere but on a button folds it.
class MoveableMenuBar : public engine::Component {
  ENGINE_COMPONENT(MoveableMenuBar)
 public:
  static constexpr float animTime = 0.25f;
  float expandedPos = 251;
  float collapsedPos = -126;
  bool isExpanded = false;
  // Turned half a turn while the bar is open, so it points the way a tap will move the bar.
  engine::Ref<engine::GameObject> arrow;

  void ToggleState();
  void Expand() { MoveToPosition(expandedPos); }
  void Collapse() { MoveToPosition(collapsedPos); }
  void MoveToPosition(float xPos);
  // Lays `items` out in a row (the tab last), sizes the bar to hold just them with `gap` around
  // each, and sets the two positions: open, the bar starts `edge` from the screen's left side;
  // folded, only the tab shows there.
  void FitTo(const std::vector<engine::GameObject*>& items, float edge, float gap);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
};
