#pragma once
#include <vector>

#include "engine/render/Sprite.h"

// Pieces drawn in code for a puzzle whose piece sheet cannot be read: each has a jigsaw cut whose
// knobs interlock with its neighbours', in a soft colour, at the size and with the names of the
// real pieces, so the board still plays and looks meant.
std::vector<engine::SpritePtr> MakePlaceholderPieces(int puzzleNumber);
