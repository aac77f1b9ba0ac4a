#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "game/state/GameTypes.h"

// One medal per operation and difficulty.
struct MedalsData {
  QV::DifficultyLevel difficulty;
  QV::GameMode mode;
  engine::SpritePtr medalSprite;     // the slot's size reference: only its width is used
  engine::SpritePtr bigMedalSprite;  // the picture, in slots and in the award panel
};
using MedalsTable = std::vector<MedalsData>;
