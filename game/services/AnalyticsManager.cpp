/*
 * Turns game happenings into named analytics events. The specific methods build a name, and in one
 * case a parameter, and all go through LogEvent, which holds the one check that can suppress
 * sending.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "game/state/Utils.h"

namespace {

// "kMultiplication" -> "Multiplication"
std::string WithoutK(std::string name) {
  // The empty test comes first because name[0] is read next. A name without the prefix, such as
  // the number given for a value outside the enum, passes unchanged.
  return !name.empty() && name[0] == 'k' ? name.substr(1) : name;
}

}  // namespace

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<Parameter>* parameters) {
  if (engine::Application::platform() == "IPhonePlayer" && QV::Utils::IsKidsModeEnabled) return;
  engine::Analytics::LogEvent(eventName, parameters ? *parameters : engine::Analytics::Params{});
}

void AnalyticsManager::LogDownloadedAllPuzzlesEvent() {
  LogEvent("DownloadedAllPuzzles", nullptr);
}

void AnalyticsManager::LogPuzzleLeftEvent() {
  LogEvent("PuzzleLeft", nullptr);
}

void AnalyticsManager::LogPuzzleCompleteEvent(int32_t puzzleNumber, QV::GameMode gameMode,
                                              QV::DifficultyLevel difficultyLevel,
                                              bool isDailyBonusPuzzle) {
  // For puzzle 7, kDivision, kHard and a daily bonus, this sends "PuzzleCompleted Daily Bonus"
  // with puzzleNumber 7, then "Completed Division_Hard Puzzle DailyBonus" with no parameters.
  std::vector<Parameter> params{{"puzzleNumber", static_cast<int64_t>(puzzleNumber)}};
  LogEvent(isDailyBonusPuzzle ? "PuzzleCompleted Daily Bonus" : "PuzzleCompleted", &params);
  std::string composed = "Completed " + WithoutK(QV::ToString(gameMode)) + "_" +
                         WithoutK(QV::ToString(difficultyLevel)) + " Puzzle" +
                         (isDailyBonusPuzzle ? " DailyBonus" : "");
  LogEvent(composed, nullptr);
}
