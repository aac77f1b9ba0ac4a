#pragma once
#include "engine/core/Component.h"

// A bar that slides in from the left edge and back; a press anywhere but on a button folds it.
class MoveableMenuBar : public engine::Component {
  ENGINE_COMPONENT(MoveableMenuBar)
 public:
  static constexpr float animTime = 0.25f;
  float expandedPos = 251;
  float collapsedPos = -126;
  bool isExpanded = false;

  void ToggleState();
  void Expand() { MoveToPosition(expandedPos); }
  void Collapse() { MoveToPosition(collapsedPos); }
  void MoveToPosition(float xPos);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
};
