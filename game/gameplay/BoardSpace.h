#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

// Where loose pieces may lie beside the board, in world units. A piece lies there wholly on screen,
// off the board picture, clear of the corner buttons, and where it hides no other piece's label
// and no other piece hides its own.
namespace boardspace {

// A piece's picture is its 1.75-unit cell plus knobs that stick out up to 0.4 from the middle of
// each edge, inside a 212-pixel sprite at 80 pixels per unit.
constexpr float kCellHalf = 0.875f;
constexpr float kSpriteHalf = 212.0f / 80.0f / 2;  // kept wholly on screen
constexpr float kKnobReach = 0.42f;
constexpr float kKnobHalfWidth = 0.36f;
constexpr float kPieceReach = kCellHalf + kKnobReach;  // centre to the farthest knob tip
// The answer label with its backing badge, centred on the piece.
constexpr engine::Vector2 kLabelHalf{0.45f, 0.3f};

struct Area {
  engine::Rect screen;                // the visible world
  engine::Rect board;                 // the board picture: no loose piece rests over it
  std::vector<engine::Rect> keepOut;  // buttons and bars drawn over the world
  float pieceScale = 1;               // loose pieces' size against a slot's (every size above)
};

// True when a piece centred at `p` lies wholly on screen, off the board and clear of keep-outs.
bool FitsBeside(const Area& area, engine::Vector2 p);
// True when a piece at `cover` draws over any part of a label centred at `label`, both pieces
// drawn at `scale`.
bool CoversLabel(engine::Vector2 cover, engine::Vector2 label, float scale = 1);
// Neither of two pieces hides the other's label, whichever is on top.
bool ClearOfEachOther(engine::Vector2 a, engine::Vector2 b, float scale = 1);

// Scatter spots for a screen shape: columns beside the board on both sides and rows above and
// below it, as many as fit, every spot fitting beside the board and clear of all the others.
// Top-left first.
std::vector<engine::Vector2> ScatterSpots(const Area& area);

// The fitting spot nearest to `wanted` that keeps clear of every piece in `others`, searched on a
// fine grid and among `candidates` (spots known to fit, such as the scatter spots, which the grid
// may miss by a hair); nullopt when the screen has no such room left.
std::optional<engine::Vector2> NearestFreeSpot(const Area& area, engine::Vector2 wanted,
                                               const std::vector<engine::Vector2>& others,
                                               const std::vector<engine::Vector2>& candidates = {});

}  // namespace boardspace
