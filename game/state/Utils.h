#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "game/state/DailyBonus.h"
#include "game/state/GameTypes.h"
#include "game/state/Progress.h"
#include "game/state/Rating.h"
#include "game/state/SavedValues.h"

namespace QV {

using CoinsUpdateDelegate = std::function<void(int32_t updatedCoins)>;

// The one door the game uses to the saved progress (Progress,
// Awards, SoundSwitches, Rating, DailyBonus), which live in their own small parts. The saved keys,
// their defaults and encodings must stay readable by every install that ever wrote them. Every
// write is committed before it returns. Main thread only.
class Utils {
 public:
  Utils() = delete;

  // Raised after every change of the saved balance, with the new balance.
  static engine::Event<int32_t>& OnCoinsUpdated() { return Progress::OnCoinsUpdated(); }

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
  static void Initialize();
  // Forgets all progress but the coins, the rated flag and the sound, music and voice switches.
  static void ClearAllData();

  // --- Coins ---
  static int32_t GetCoins();
  // Adds `val` (may be negative), keeps the balance within 0..INT32_MAX, raises OnCoinsUpdated.
  static void UpdateCoins(int32_t val);
  // True until the balance was first written: the starting coins are still to be granted.
  static bool CanSetInitialCoins();

  // --- Puzzle progress ---
  // Normal puzzles are always unlocked; a daily-bonus puzzle is "unlocked" once won.
  static bool IsPuzzleUnlocked(int32_t puzzleNumber, bool isDailyBonus);
  static void UnlockPuzzle(int32_t puzzleNumber, bool isDailyBonus);
  static bool IsPuzzleComplete(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               bool isDailyBonus);
  static void CompletePuzzle(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                             bool isDailyBonus);
  static void SetLastPuzzleAward(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                 PuzzleAward::PuzzleType puzzleType);
  static void ClearLastPuzzleAward();
  // Nothing when no award is pending or the stored string is unreadable.
  static std::optional<PuzzleAward> GetPuzzleAward();
  static void IncrementPuzzlesCompleted();
  static int32_t GetPuzzlesCompleted();

  // --- Selection memory ---
  // Remembers either a normal or a daily-bonus puzzle, never both.
  static void SetLastSelectedPuzzle(int32_t puzzleNumber, bool isDailyBonus);
  // (puzzleNumber, isDailyBonus); (1, false) when nothing was selected.
  static std::pair<int32_t, bool> GetLastSelectedPuzzle();
  static void setLastSelectedPage(int32_t pageNumber);
  static int32_t GetLastSelectedPage();

  // --- Sound switches ---
  static void MuteSound(bool mute);
  static void MuteMusic(bool mute);
  static bool IsSoundMuted();
  static bool IsMusicMuted();
  static void MuteVoice(bool mute);
  static bool IsVoiceMuted();

  // --- Rating bookkeeping ---
  static bool HasRated();
  static void SaveRatedApp();
  // Completed-puzzle count at which the rating prompt is next due: 5, 15, 25, ...
  static int32_t GetCompletedPuzzlesToShowRate();
  static void UpdatePuzzleNumberToShowRate();

  // --- Daily-bonus sequence ---
  // The next daily-bonus puzzle to offer, or -1 when all are won.
  static int32_t GetNextDailyBonusPuzzleNumber();
  static bool IsAnyDailyBonusPuzzleAvailable();
  // Marks daily-bonus picture `played` as won and moves the sequence to the lowest one not yet won.
  static void SetNextDailyBonusPuzzleNumber(int32_t played);

  // --- Text ---
  static std::string GetLocalizedText(std::string_view term);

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
  static std::string UnlockKey(int32_t puzzleNumber);
  // "PuzzleCompleteKey12kMultiplicationkHard", "PuzzleCompleteKey3kAdditionkEasyTrue"
  static std::string CompleteKey(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                 bool isDailyBonus);
};

}  // namespace QV
