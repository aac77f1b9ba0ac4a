#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Focus.h"

class EmptyPiece;
class FilledPiece;
class GameController;

// Plays a board without dragging. With tap-to-place on, a tap picks a loose piece, a tap on the
// picked one turns it, a tap on a sum carries it there and a tap anywhere else lets it go. The
// keys do the same through the focus: Return picks the focused piece, the arrows walk the sums,
// Return drops it there, Space turns it and Escape puts it back. One switch scans the same list.
class PiecePicker : public engine::FocusScope {
  ENGINE_COMPONENT(PiecePicker)
 public:
  FilledPiece* Picked() const;
  // A tap on a piece (true: used; false: the piece turns as usual).
  bool OnPieceTapped(FilledPiece* piece);
  void OnSlotTapped(EmptyPiece* slot);
  void Pick(FilledPiece* piece, bool byTap);
  void Release();

  std::vector<engine::FocusTarget> FocusTargets() override;
  bool Holding() const override;
  bool OnFocusCancel() override;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Called before the first frame: the board's sums report their taps here.
  void Start() override;
  // Each frame: follows the switches and lets go of a pick that a drag or a mode change took.
  void Update() override;

 private:
  GameController* Controller() const;
  void HookPieces();
  engine::Ref<FilledPiece> picked_;
  bool byTap_ = false;
  size_t hooked_ = 0;  // pieces whose tap hook is set
};
