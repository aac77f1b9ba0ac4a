#pragma once

namespace QV {

// The saved sound, music and voice switches. The voice (read-aloud) is on until switched off.
struct SoundSwitches {
  SoundSwitches() = delete;

  static void MuteSound(bool mute);
  static void MuteMusic(bool mute);
  static bool IsSoundMuted();
  static bool IsMusicMuted();
  static void MuteVoice(bool mute);
  static bool IsVoiceMuted();
};

}  // namespace QV
