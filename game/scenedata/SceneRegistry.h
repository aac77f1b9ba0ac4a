#pragma once
#include "game/scenes/SceneNames.h"

namespace scenedata {

constexpr const char* kFirstScene = QV::scenes::kFirst;

// Registers every scene and template of the game with the engine. Safe to call more than once.
void RegisterAll();

}  // namespace scenedata
