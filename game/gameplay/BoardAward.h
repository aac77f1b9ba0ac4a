#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/state/Round.h"

class EmptyPiece;

// What a board does as pieces go in and when the picture is whole: the sum of a placed piece is
// read aloud and cleared, and a finished round leaves its award to be paid in the gallery.
class BoardAward {
 public:
  // The slot answered by `result` drops its sum, and the whole fact is read aloud as the piece
  // snaps in: "eight plus eight is sixteen".
  static void SayPlacedFact(const std::vector<engine::Ref<EmptyPiece>>& slots, int result);
  // Stores the award for `round` (the gallery pays it), the daily bonus's claim and turn, and the
  // completion event. A board with nothing chosen records puzzle 0, which earns nothing.
  static void Record(const QV::Round& round);
};
