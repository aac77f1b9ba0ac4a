#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Text drawn in the 2D world at its object's transform, centred. fontSize is in world units of the
// text's cap height scaled like the game's original: a font size of 6.5 reads as about half a unit.
class TextMesh : public Component {
  ENGINE_COMPONENT(TextMesh)
 public:
  std::string text;
  float fontSize = 6.5f;
  bool bold = false;
  bool underline = false;
  bool autoSize = false;
  Color color = Color::Black();
  Color outlineColor{1, 1, 1, 0};  // alpha 0: no outline
  int sortingOrder = 0;
  bool visible = true;  // hidden text keeps its object active
  // World units per font-size point (a font size of 6.5 becomes 6.5 * this tall).
  static constexpr float kUnitsPerPoint = 0.1f;

  // Axis-aligned box of the text in world units, ignoring rotation (measured with the real font
  // once a renderer is up).
  Rect WorldBounds() const;
  void DescribeFields(nlohmann::json& out) const override;
};

}  // namespace engine
