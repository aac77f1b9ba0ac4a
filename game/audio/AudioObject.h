#pragma once

// The one object that carries the game's sound sources (music, effects and the reading voice):
// made from its template the first time any of them is needed, and kept across scenes.
namespace audio {

constexpr const char* kAudioTemplate = "SoundManager";

// Makes the object unless it is there already; logs one line when its template is missing (the
// game then runs silent).
void MakeAudioObject();

}  // namespace audio
