#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/localization/Localization.h"
#include "game/state/Awards.h"
#include "game/state/DailyBonus.h"
#include "game/state/GameTypes.h"
#include "game/state/Progress.h"
#include "game/state/Rating.h"
#include "game/state/SavedValues.h"
#include "game/state/SoundSwitches.h"

namespace QV {

using CoinsUpdateDelegate = std::function<void(int32_t updatedCoins)>;

// The one door the game uses to the saved progress, which lives in small parts (Progress, Awards,
// SoundSwitches, Rating, DailyBonus). Each part declares and documents its functions once; the
// entries here are references to those same functions under the names the game calls them by, so
// a part's interface is never written twice and a call costs nothing extra. The saved keys, their
// defaults and encodings must stay readable by every install that ever wrote them. Every write is
// committed before it returns. Main thread only.
class Utils {
 public:
  Utils() = delete;

  // Raised after every change of the saved balance, with the new balance.
  static constexpr auto& OnCoinsUpdated = Progress::OnCoinsUpdated;

  // --- Constants ---
  static constexpr int32_t totalPuzzles = 102;
  static constexpr int32_t totalDailyBonusPuzzles = DailyBonus::kTotalPuzzles;
  static constexpr int32_t initalRatePopupTargetCompletedPuzzles = Rating::kFirstPromptAt;
  static constexpr int32_t ratePopupTargetCompletedPuzzles = Rating::kPromptEvery;
  static constexpr SkinType currentSkin = kCurrentSkin;
  static constexpr bool IsKidsModeEnabled = false;
  static constexpr bool IsIphoneX() { return false; }
  // From the build configuration's entry for this build; empty when it has none.
  static std::string AppleId();
  static std::string AttributionId();

  // --- Start-up and reset ---
  static constexpr auto& Initialize = Progress::MarkFirstRun;
  // Forgets all progress but the coins, the rated flag and the sound, music and voice switches.
  static void ClearAllData();

  // --- Coins ---
  static constexpr auto& GetCoins = Progress::GetCoins;
  static constexpr auto& UpdateCoins = Progress::UpdateCoins;
  static constexpr auto& CanSetInitialCoins = Progress::CanSetInitialCoins;

  // --- Puzzle progress ---
  static constexpr auto& IsPuzzleUnlocked = Progress::IsPuzzleUnlocked;
  static constexpr auto& UnlockPuzzle = Progress::UnlockPuzzle;
  static constexpr auto& IsPuzzleComplete = Progress::IsPuzzleComplete;
  static constexpr auto& CompletePuzzle = Progress::CompletePuzzle;
  static constexpr auto& SetLastPuzzleAward = Awards::SetLastPuzzleAward;
  static constexpr auto& ClearLastPuzzleAward = Awards::ClearLastPuzzleAward;
  static constexpr auto& GetPuzzleAward = Awards::GetPuzzleAward;
  static constexpr auto& IncrementPuzzlesCompleted = Progress::IncrementPuzzlesCompleted;
  static constexpr auto& GetPuzzlesCompleted = Progress::GetPuzzlesCompleted;

  // --- Selection memory ---
  static constexpr auto& SetLastSelectedPuzzle = Progress::SetLastSelectedPuzzle;
  static constexpr auto& GetLastSelectedPuzzle = Progress::GetLastSelectedPuzzle;
  static constexpr auto& setLastSelectedPage = Progress::SetLastSelectedPage;
  static constexpr auto& GetLastSelectedPage = Progress::GetLastSelectedPage;

  // --- Sound switches ---
  static constexpr auto& MuteSound = SoundSwitches::MuteSound;
  static constexpr auto& MuteMusic = SoundSwitches::MuteMusic;
  static constexpr auto& IsSoundMuted = SoundSwitches::IsSoundMuted;
  static constexpr auto& IsMusicMuted = SoundSwitches::IsMusicMuted;
  static constexpr auto& MuteVoice = SoundSwitches::MuteVoice;
  static constexpr auto& IsVoiceMuted = SoundSwitches::IsVoiceMuted;

  // --- Rating bookkeeping ---
  static constexpr auto& HasRated = Rating::HasRated;
  static constexpr auto& SaveRatedApp = Rating::SaveRatedApp;
  static constexpr auto& GetCompletedPuzzlesToShowRate = Rating::GetCompletedPuzzlesToShowRate;
  static constexpr auto& UpdatePuzzleNumberToShowRate = Rating::UpdatePuzzleNumberToShowRate;

  // --- Daily-bonus sequence ---
  static constexpr auto& GetNextDailyBonusPuzzleNumber = DailyBonus::GetNextPuzzleNumber;
  static constexpr auto& IsAnyDailyBonusPuzzleAvailable = DailyBonus::IsAnyPuzzleAvailable;
  static constexpr auto& SetNextDailyBonusPuzzleNumber = DailyBonus::AdvanceAfterWin;

  // --- Text ---
  static constexpr std::string (&GetLocalizedText)(std::string_view term) =
      engine::Localization::GetTranslation;

  // --- Saved keys (exact; some are built with a puzzle number and names) ---
  static constexpr const char* kFirstRunKey = saved::keys::kFirstRun;
  static constexpr const char* kCoinsKey = saved::keys::kCoins;
  static constexpr const char* kLastPuzzleAwardKey = saved::keys::kLastPuzzleAward;
  static constexpr const char* kSoundToggleKey = saved::keys::kSoundToggle;
  static constexpr const char* kMusicToggleKey = saved::keys::kMusicToggle;
  static constexpr const char* kVoiceToggleKey = saved::keys::kVoiceToggle;
  static constexpr const char* kLastSelectedPuzzleKey = saved::keys::kLastSelectedPuzzle;
  static constexpr const char* kLastSelectedDailyBonusPuzzleKey =
      saved::keys::kLastSelectedDailyBonusPuzzle;
  static constexpr const char* kLastSelectedPageKey = saved::keys::kLastSelectedPage;
  static constexpr const char* kCompletedPuzzlesKey = saved::keys::kCompletedPuzzles;
  static constexpr const char* kHasUserRatedKey = saved::keys::kHasUserRated;
  static constexpr const char* kRateThresholdKey = saved::keys::kRateThreshold;
  static constexpr const char* kNextDailyBonusKey = saved::keys::kNextDailyBonus;
  // Written by the daily-bonus gift (local date and time of the last claim).
  static constexpr const char* kDailyBonusClaimedKey = saved::keys::kDailyBonusClaimed;
  // "PuzzleKey3True"
  static constexpr auto& UnlockKey = Progress::UnlockKey;
  // "PuzzleCompleteKey12kMultiplicationkHard", "PuzzleCompleteKey3kAdditionkEasyTrue"
  static constexpr auto& CompleteKey = Progress::CompleteKey;
};

}  // namespace QV
