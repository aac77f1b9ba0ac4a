#pragma once

namespace QV {

// The saved sound and music switches.
struct SoundSwitches {
  SoundSwitches() = delete;

  static void MuteSound(bool mute);
  static void MuteMusic(bool mute);
  static bool IsSoundMuted();
  static bool IsMusicMuted();
};

}  // namespace QV
