#pragma once

namespace scenedata {

// The first scene of the build.
constexpr const char* kFirstScene = "PuzzleSelectScene";

// Registers every scene and template of the game with the engine. Safe to call more than once.
void RegisterAll();

}  // namespace scenedata
