#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/state/GameTypes.h"

namespace engine {
class TextMesh;
class SpriteRenderer;
}  // namespace engine

// A slot of the board: shows one problem and accepts the piece that answers it.
class EmptyPiece : public engine::Component {
  ENGINE_COMPONENT(EmptyPiece)
 public:
  static constexpr int kNormalSortingOrder = 5;
  static constexpr int kHighlightedSortingOrder = 15;
  static constexpr int kTextAboveSprite = 5;

  engine::TextMesh* textMesh = nullptr;
  engine::Vector3 filledPiecePos;  // where an accepted piece is put (world)
  int element1 = 0;
  int element2 = 0;
  bool isInit = false;
  int defaultLayerValue = 0;
  int Result = 0;
  bool IsAvailable = false;
  // Longer problems ("25 + 28") get a smaller font so they stay inside the slot.
  float baseFontSize = 0;
  static constexpr int kGlyphsAtFullSize = 5;

  void Init(int element1, int element2, int result, QV::GameMode mode);
  static std::string GetSign(QV::GameMode mode);
  void Highlight(bool highlight);
  void Highlight(bool highlight, int tutoralLayerMask);
  void HideText();
  int SortingOrder() const;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;

 private:
  engine::SpriteRenderer* Renderer() const;
};
