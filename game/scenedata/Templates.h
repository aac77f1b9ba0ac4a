#pragma once

namespace scenedata {

// Templates the game instantiates by name.
constexpr const char* kFilledPieceTemplate = "FilledPiece";
constexpr const char* kSoundManagerTemplate = "SoundManager";

void RegisterTemplates();

}  // namespace scenedata
