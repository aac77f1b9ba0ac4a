#include "game/state/Utils.h"

#include "engine/storage/Prefs.h"
#include "game/state/PlatformSpecificData.h"

namespace QV {

void Utils::ClearAllData() {
  // Everything to be kept must be read before DeleteAll, because afterwards the getters return
  // their defaults.
  int32_t coins = GetCoins();
  bool musicMuted = IsMusicMuted();
  bool soundMuted = IsSoundMuted();
  bool voiceMuted = IsVoiceMuted();
  bool rated = HasRated();
  // This also drops the first-run mark, the pending award and the rating threshold, so the next
  // prompt is due at 5 again and the daily-bonus sequence restarts at 1. PlayState lives in memory
  // and is not touched.
  engine::Prefs::DeleteAll();
  // Written only when set, as a missing flag already reads as not rated.
  if (rated) SaveRatedApp();
  // Writing the balance, even 0, recreates its key, so CanSetInitialCoins stays false after a
  // reset.
  UpdateCoins(coins);  // the balance is 0 now: this restores it and tells the coin displays
  MuteSound(soundMuted);
  MuteMusic(musicMuted);
  MuteVoice(voiceMuted);
}

std::string Utils::AppleId() {
  return PlatformSpecificData::ForThisBuild().appleId;
}

std::string Utils::AttributionId() {
  return PlatformSpecificData::ForThisBuild().attributionId;
}

}  // namespace QV
