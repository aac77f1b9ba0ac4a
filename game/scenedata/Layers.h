#pragma once
#include "engine/physics2d/Physics2D.h"

// Layers of the 2D world and the masks built from them.
namespace layers {
constexpr int kDefault = 0;
constexpr int kSlots = 8;      // the board's slots: the pieces' drop test
constexpr int kBoard = 9;      // the board area that holds the slots
constexpr int kPieces = 10;    // loose and fixed pieces
constexpr int kTutorial = 11;  // lifted above the tutorial veil, drawn by the overlay camera
constexpr int kHint = 12;      // the tap hint: drawn by the main camera, and above a lifted piece

constexpr int kMainCameraMask = -1 & ~engine::LayerMaskOf(kTutorial);
}  // namespace layers

// Canvas sorting orders of the board screen, lowest drawn first.
namespace canvasorder {
constexpr int kGameUI = 10;      // the bar above the board and its panels
constexpr int kTutorial = 20;    // the talking flower, its bubble and the touch blocker
constexpr int kAlwaysLive = 30;  // back and palette: above the tutorial, which must not block them
}  // namespace canvasorder
