#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/AnswerStore.h"
#include "game/learning/Facts.h"
#include "game/state/GameTypes.h"

namespace QV {

// What each child has learned, kept on the device only: every answer given on a board, the
// boards and minutes played a day, and the grown-ups' practice switch. Main thread only.
class Learning {
 public:
  Learning() = delete;

  // A board begins: its answers belong to it, and the child's history is read now rather than
  // on the first drop.
  static void BoardStarted();
  // One drop of a piece on a sum. Costs no disk access: answers are saved in batches.
  static void Record(GameMode mode, int32_t a, int32_t b, int32_t given, bool right, bool turned,
                     double seconds);
  // A board scene ends, finished or not, after `seconds` on it: the day's tally grows and the
  // waiting answers are saved.
  static void BoardEnded(bool finished, double seconds);
  // Saves what is waiting (scene switches, exit).
  static bool Flush();

  static const std::vector<engine::AnswerRecord>& Answers(int32_t profileId);

  static bool PracticeMissed(int32_t profileId);
  static void SetPracticeMissed(int32_t profileId, bool on);

  // Up to `max` unsecured facts of `mode` this child missed that are due again: on the next board
  // after a miss, then 1, 3 and 7 days after it; the most overdue first, answers all different.
  static constexpr size_t kMaxPracticeSums = 4;
  static std::vector<learning::Sum> DueForPractice(int32_t profileId, GameMode mode, int64_t now,
                                                   size_t max = kMaxPracticeSums);

  struct Day {
    std::string date;  // "YYYY-MM-DD", local
    int32_t boards = 0;
    int32_t seconds = 0;
  };
  static constexpr int kReportDays = 14;
  // The last `days` days up to today, oldest first, days without play included.
  static std::vector<Day> PlayDays(int32_t profileId, int64_t now, int days = kReportDays);

  // Writes the child's answers as CSV to the data folder; the file's path, or nothing (with the
  // reason logged) when it cannot be written.
  static std::optional<std::filesystem::path> ExportCsv(int32_t profileId);
  static std::string CsvText(int32_t profileId);

  // Calendar seconds now, from the engine's (movable) clock.
  static int64_t Now();
};

}  // namespace QV
