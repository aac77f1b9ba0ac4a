#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Text drawn in the 2D world at its object's transform, centred. fontSize sets the type size in
// tenths of a world unit (kUnitsPerPoint): the board's size of 6.5 makes the type 0.65 units tall,
// so its capitals stand about half a unit high.
class TextMesh final : public Component {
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
