#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
class EmptyPiece;

// What a released piece means, by the rules a child learns: it snaps into the open slot whose sum
// it answers only when upright; the right answer while turned goes home to be turned; anything else
// stays beside the board or goes home.
class PieceDropRules {
 public:
  static constexpr float kMaxSnapDistance = 1.0f;

  enum class Verdict { kPlace, kTurned, kMissed };
  struct Drop {
    Verdict verdict;
    // The slot placed into or answered while turned; for a miss the open slot under the finger,
    // if any (a wrong answer given to that sum).
    EmptyPiece* slot;
  };
  // `underPiece` is the slot found under the piece's footprint, `underFinger` the one under the
  // finger; either may be null.
  static Drop Judge(EmptyPiece* underPiece, EmptyPiece* underFinger, int result, float angle);

  // The first slot under a piece of this size at `centre` that has the answer `result`, when its
  // centre is near enough to snap; only that first one counts.
  static EmptyPiece* SlotUnderPiece(engine::Vector2 centre, engine::Vector2 size, int slotLayer,
                                    int result);
  static EmptyPiece* SlotUnder(engine::Vector2 point, int slotLayer);

  // A piece that missed may stay where it was dropped: wholly in view, off the board, and not in
  // the top-left corner where the back button sits.
  static bool MayStayAt(engine::Vector3 position, engine::Vector2 size, int boardLayer,
                        const engine::Camera* camera);
};
