/*
 * Reads and writes the play-helper settings straight through Prefs and keeps no copy in memory, so
 * the next read sees a change. The switches share SetFlag and saved::Flag, while numbers are
 * clamped both when saved and when read. The scan time is stored in tenths and becomes seconds
 * only on the way out, where ScanInterval combines it with the one-switch flag.
 */
#include "game/state/PlayHelpers.h"

#include <algorithm>

#include "game/state/SavedValues.h"

namespace QV {

using engine::Prefs;

namespace {
void SetFlag(const char* key, bool on) {
  Prefs::SetInt(key, on ? saved::kSetFlag : 0);
}
const char* VolumeKey(PlayHelpers::Channel c) {
  switch (c) {
    case PlayHelpers::Channel::kMusic:
      return PlayHelpers::kMusicVolumeKey;
    case PlayHelpers::Channel::kEffects:
      return PlayHelpers::kEffectsVolumeKey;
    case PlayHelpers::Channel::kVoice:
      return PlayHelpers::kVoiceVolumeKey;
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new channel lacks its case.
  return PlayHelpers::kEffectsVolumeKey;
}
}  // namespace

bool PlayHelpers::TapToPlace() {
  return saved::Flag(kTapToPlaceKey);
}
void PlayHelpers::SetTapToPlace(bool on) {
  SetFlag(kTapToPlaceKey, on);
}
bool PlayHelpers::OneSwitch() {
  return saved::Flag(kOneSwitchKey);
}
void PlayHelpers::SetOneSwitch(bool on) {
  SetFlag(kOneSwitchKey, on);
}
int32_t PlayHelpers::ScanTenths() {
  // A value from elsewhere (hand-edited, older build) is kept within what the choice offers.
  return std::clamp(Prefs::GetInt(kScanTenthsKey, kDefaultScanTenths), kMinScanTenths,
                    kMaxScanTenths);
}
float PlayHelpers::ScanSeconds() {
  // The float divisor keeps the fraction: the default 15 gives 1.5 seconds, where whole-number
  // division would give 1.
  return static_cast<float>(ScanTenths()) / 10.0f;
}
void PlayHelpers::SetScanTenths(int32_t tenths) {
  Prefs::SetInt(kScanTenthsKey, std::clamp(tenths, kMinScanTenths, kMaxScanTenths));
}
float PlayHelpers::ScanInterval() {
  return OneSwitch() ? ScanSeconds() : 0.0f;
}
bool PlayHelpers::CalmMotion() {
  return saved::Flag(kCalmMotionKey);
}
void PlayHelpers::SetCalmMotion(bool on) {
  SetFlag(kCalmMotionKey, on);
}
int32_t PlayHelpers::Volume(Channel channel) {
  return std::clamp(Prefs::GetInt(VolumeKey(channel), 100), 0, 100);
}
void PlayHelpers::SetVolume(Channel channel, int32_t percent) {
  Prefs::SetInt(VolumeKey(channel), std::clamp(percent, 0, 100));
}

}  // namespace QV
