/*
 * Saves each switch as 1 for muted and 0 for on. A missing entry reads as 0, so sound, music and
 * voice all start unmuted.
 */
#include "game/state/SoundSwitches.h"

#include "game/state/SavedValues.h"

namespace QV {

using engine::Prefs;
using namespace saved;

void SoundSwitches::MuteSound(bool mute) {
  Prefs::SetInt(keys::kSoundToggle, mute ? 1 : 0);
}
void SoundSwitches::MuteMusic(bool mute) {
  Prefs::SetInt(keys::kMusicToggle, mute ? 1 : 0);
}
bool SoundSwitches::IsSoundMuted() {
  return Flag(keys::kSoundToggle);
}
bool SoundSwitches::IsMusicMuted() {
  return Flag(keys::kMusicToggle);
}
void SoundSwitches::MuteVoice(bool mute) {
  Prefs::SetInt(keys::kVoiceToggle, mute ? 1 : 0);
}
bool SoundSwitches::IsVoiceMuted() {
  return Flag(keys::kVoiceToggle);
}

}  // namespace QV
