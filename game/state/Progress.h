#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/state/GameTypes.h"

namespace QV {

// Saved coins, won puzzles, the completed count and which puzzle and page were chosen last.
struct Progress {
  Progress() = delete;

  // Raised after every change of the saved balance, with the new balance.
  static engine::Event<int32_t>& OnCoinsUpdated() {
    return engine::World::Current().Get<Events>().coinsUpdated;
  }

  static void MarkFirstRun();
  static int32_t GetCoins();
  // Adds `val` (may be negative), keeps the balance within 0..INT32_MAX, raises OnCoinsUpdated.
  static void UpdateCoins(int32_t val);
  // True until the balance was first written: the starting coins are still to be granted.
  static bool CanSetInitialCoins();

  // Normal puzzles are always unlocked; a daily-bonus puzzle is "unlocked" once won.
  static bool IsPuzzleUnlocked(int32_t puzzleNumber, bool isDailyBonus);
  static void UnlockPuzzle(int32_t puzzleNumber, bool isDailyBonus);
  static bool IsPuzzleComplete(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               bool isDailyBonus);
  static void CompletePuzzle(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                             bool isDailyBonus);
  static void IncrementPuzzlesCompleted();
  static int32_t GetPuzzlesCompleted();

  // Remembers either a normal or a daily-bonus puzzle, never both.
  static void SetLastSelectedPuzzle(int32_t puzzleNumber, bool isDailyBonus);
  // (puzzleNumber, isDailyBonus); (1, false) when nothing was selected.
  static std::pair<int32_t, bool> GetLastSelectedPuzzle();
  static void SetLastSelectedPage(int32_t pageNumber);
  static int32_t GetLastSelectedPage();

  static std::string UnlockKey(int32_t puzzleNumber);
  static std::string CompleteKey(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                 bool isDailyBonus);

 private:
  struct Events {
    engine::Event<int32_t> coinsUpdated;
  };
};

}  // namespace QV
