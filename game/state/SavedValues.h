#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/storage/Prefs.h"

// Shared by the saved-progress parts: how flags and counters are written.
namespace QV::saved {

// Flags written by earlier installs may hold 12 or 1212; any non-zero value reads as set.
constexpr int32_t kSetFlag = 1212;
constexpr int32_t kFirstRunMark = 12;

inline bool Flag(std::string_view key) {
  return engine::Prefs::GetInt(key, 0) != 0;
}

// Counters never wrap: they stay within 0..INT32_MAX.
inline int32_t Clamp(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

// The exact keys; installs that wrote them must still read them.
namespace keys {
constexpr const char* kFirstRun = "FirstRunKey";
constexpr const char* kCoins = "CoinsKey";
constexpr const char* kLastPuzzleAward = "lastPuzzleAwardKey";
constexpr const char* kSoundToggle = "SoundToggle";
constexpr const char* kMusicToggle = "MusicToggle";
constexpr const char* kVoiceToggle = "VoiceToggle";  // 1: no read-aloud
constexpr const char* kLastSelectedPuzzle = "LastSelectedPuzzle";
constexpr const char* kLastSelectedDailyBonusPuzzle = "LastSelectedDailyBonusPuzzle";
constexpr const char* kLastSelectedPage = "LastSelectedPageNumber";
constexpr const char* kCompletedPuzzles = "completedPuzzles";
constexpr const char* kHasUserRated = "hasUserRated";
constexpr const char* kRateThreshold = "puzzleNumberToShowRateKey";
constexpr const char* kNextDailyBonus = "nextDailyBonusPuzzleNumber";
constexpr const char* kDailyBonusClaimed = "Daily_Bonus_Claimed";
// A grown-ups' switch, per child: boards bring back facts this child missed (kSetFlag = on).
constexpr const char* kPracticeMissed = "PracticeMissedKey";
// Per child and operation ("FactSetkAddition"): "within10", "within20" or "tables:2,5,10".
constexpr const char* kFactSetPrefix = "FactSet";
// Per child: boards finished and seconds played on each of the last days.
constexpr const char* kPlayDays = "PlayDays";
}  // namespace keys

}  // namespace QV::saved
