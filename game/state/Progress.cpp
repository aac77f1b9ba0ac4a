/*
 * Keeps progress as integers in Prefs and holds nothing in memory itself. Puzzle flags live under
 * keys built from the puzzle number and, for wins, the mode, difficulty and daily-bonus mark. The
 * coin balance and the completed count are widened to 64 bits and clamped before they are saved.
 * UpdateCoins is the one writer here that also tells subscribers.
 */
#include "game/state/Progress.h"

#include "game/state/SavedValues.h"

namespace QV {

using engine::Prefs;
using namespace saved;

std::string Progress::UnlockKey(int32_t puzzleNumber) {
  return "PuzzleKey" + std::to_string(puzzleNumber) + "True";
}

std::string Progress::CompleteKey(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                  bool isDailyBonus) {
  // The ending is added for daily-bonus wins only, which keeps them apart from a normal win with
  // the same number, mode and difficulty. Changing any piece would leave wins already saved under
  // keys nobody reads.
  return "PuzzleCompleteKey" + std::to_string(puzzleNumber) + ToString(mode) +
         ToString(difficulty) + (isDailyBonus ? "True" : "");
}

void Progress::MarkFirstRun() {
  if (Prefs::GetInt(keys::kFirstRun, 0) == 0) Prefs::SetInt(keys::kFirstRun, kFirstRunMark);
}

int32_t Progress::GetCoins() {
  return Prefs::GetInt(keys::kCoins, 0);
}

void Progress::UpdateCoins(int32_t val) {
  // The sum is formed in 64 bits so it cannot overflow before the clamp. A balance of 30 with -50
  // gives -20, which is saved as 0.
  int32_t coins = Clamp(static_cast<int64_t>(GetCoins()) + val);
  Prefs::SetInt(keys::kCoins, coins);
  // The balance is saved first, so a subscriber that calls GetCoins already reads the new value.
  if (auto& updated = OnCoinsUpdated(); updated.HasSubscribers()) updated.Invoke(coins);
}

bool Progress::CanSetInitialCoins() {
  // Asks whether the key exists, not what it holds: a balance spent down to 0 does not count as a
  // new player's.
  return !Prefs::HasKey(keys::kCoins);
}

bool Progress::IsPuzzleUnlocked(int32_t puzzleNumber, bool isDailyBonus) {
  return !isDailyBonus || Flag(UnlockKey(puzzleNumber));
}

void Progress::UnlockPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  // Normal puzzles need no entry: they are always unlocked.
  if (isDailyBonus) Prefs::SetInt(UnlockKey(puzzleNumber), kSetFlag);
}

bool Progress::IsPuzzleComplete(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                bool isDailyBonus) {
  return Flag(CompleteKey(puzzleNumber, mode, difficulty, isDailyBonus));
}

void Progress::CompletePuzzle(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                              bool isDailyBonus) {
  Prefs::SetInt(CompleteKey(puzzleNumber, mode, difficulty, isDailyBonus), kSetFlag);
}

void Progress::IncrementPuzzlesCompleted() {
  Prefs::SetInt(keys::kCompletedPuzzles, Clamp(static_cast<int64_t>(GetPuzzlesCompleted()) + 1));
}

int32_t Progress::GetPuzzlesCompleted() {
  return Prefs::GetInt(keys::kCompletedPuzzles, 0);
}

void Progress::SetLastSelectedPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  Prefs::SetInt(isDailyBonus ? keys::kLastSelectedDailyBonusPuzzle : keys::kLastSelectedPuzzle,
                puzzleNumber);
  // GetLastSelectedPuzzle looks for the daily-bonus key first, so one left behind would hide a
  // normal puzzle chosen later.
  Prefs::DeleteKey(isDailyBonus ? keys::kLastSelectedPuzzle : keys::kLastSelectedDailyBonusPuzzle);
}

std::pair<int32_t, bool> Progress::GetLastSelectedPuzzle() {
  if (Prefs::HasKey(keys::kLastSelectedDailyBonusPuzzle))
    return {Prefs::GetInt(keys::kLastSelectedDailyBonusPuzzle, 1), true};
  return {Prefs::GetInt(keys::kLastSelectedPuzzle, 1), false};
}

void Progress::SetLastSelectedPage(int32_t pageNumber) {
  Prefs::SetInt(keys::kLastSelectedPage, pageNumber);
}

int32_t Progress::GetLastSelectedPage() {
  return Prefs::GetInt(keys::kLastSelectedPage, 0);
}

}  // namespace QV
