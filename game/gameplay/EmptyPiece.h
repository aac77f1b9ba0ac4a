#pragma once
#include <functional>
#include <string>
#include <vector>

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
  // The problem text draws above placed pieces (order 20), whose tabs reach into the neighbouring
  // slots, and below loose pieces (25 and up): an open sum always reads whole.
  static constexpr int kTextOrder = 22;
  static constexpr int kHighlightedTextOrder = 24;
  static constexpr int kGlowOrder =
      21;  // the lit slot: over placed neighbours' tabs, under the sum
  // Widest a problem may be, in world units, inside its 1.75-unit slot.
  static constexpr float kMaxTextWidth = 1.45f;

  // Children of the slot's own object: they live as long as it does.
  engine::TextMesh* textMesh = nullptr;
  engine::SpriteRenderer* glow = nullptr;  // lit while a piece is dragged over the open slot
  engine::Vector3 filledPiecePos;          // where an accepted piece is put (world)
  int element1 = 0;
  int element2 = 0;
  bool isInit = false;
  int defaultLayerValue = 0;
  int Result = 0;
  bool IsAvailable = false;
  QV::GameMode mode = QV::GameMode::kAddition;
  float baseFontSize = 0;  // the size before fitting

  void Init(int element1, int element2, int result, QV::GameMode mode);
  static std::string GetSign(QV::GameMode mode);
  void Highlight(bool highlight);
  void Highlight(bool highlight, int tutoralLayerMask);
  void HideText();
  void SetLit(bool lit);
  bool IsLit() const;
  // One text size for the whole board, the largest at which its widest problem fits its slot, so
  // sums do not jump in size from slot to slot.
  static void FitCommonFontSize(const std::vector<EmptyPiece*>& slots);
  int SortingOrder() const;
  // Touching an open slot reads its sum aloud.
  unsigned PointerHandlerMask() const override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  // A tap on the slot, for the board's tap-to-place (nothing else uses a tap on a slot).
  std::function<void(EmptyPiece*)> onTapped;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  // Called when the slot goes: the board's hook goes with it.
  void OnDestroy() override { onTapped = nullptr; }

 private:
  engine::SpriteRenderer* Renderer() const;
};
