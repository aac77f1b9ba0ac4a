#pragma once

namespace scenedata {

// Registers every scene and template of the game with the engine. Safe to call more than once.
void RegisterAll();

}  // namespace scenedata
