#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/state/GameTypes.h"

// The game's analytics events, with their names exactly as sent.
class AnalyticsManager {
 public:
  AnalyticsManager() = delete;
  using Parameter = std::pair<std::string, int64_t>;

  // Nothing to start on this platform.
  static void Initialize() {}
  // Sends nothing on an iPhone kids build; otherwise the event with its parameters (none: null).
  static void LogEvent(const std::string& eventName, const std::vector<Parameter>* parameters);
  static void LogDownloadedAllPuzzlesEvent();
  static void LogPuzzleLeftEvent();
  // "PuzzleCompleted" or "PuzzleCompleted Daily Bonus" with "puzzleNumber", then the composed
  // "Completed Addition_Easy Puzzle" (+ " DailyBonus") without parameters.
  static void LogPuzzleCompleteEvent(int32_t puzzleNumber, QV::GameMode gameMode,
                                     QV::DifficultyLevel difficultyLevel, bool isDailyBonusPuzzle);
};
