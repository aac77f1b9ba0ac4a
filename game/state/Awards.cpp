/*
 * Packs the one pending award into a single saved string, its fields joined by '_', and checks the
 * parts when unpacking it. Saving replaces whatever waited before, and reading leaves the entry in
 * place until it is cleared.
 */
#include "game/state/Awards.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/SavedValues.h"

namespace QV {
namespace {

using engine::Prefs;

// Whole part digits with an optional leading '-'; nothing else.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  // from_chars takes no leading spaces or '+' and reports overflow; the end check also turns away
  // trailing text such as "12a".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    // On the last part `at` is npos, and substr cuts the oversized count to the end of the text.
    parts.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// Puzzle 12, multiplication, hard is saved as "12_2_2", or as "12_2_2_kDailyBonus" for a daily
// bonus.
void Awards::SetLastPuzzleAward(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                                PuzzleAward::PuzzleType puzzleType) {
  // Mode and difficulty as numbers, the type as a name, and only when it is not the usual one.
  std::string award = std::to_string(puzzleNumber) + "_" +
                      std::to_string(static_cast<int32_t>(mode)) + "_" +
                      std::to_string(static_cast<int32_t>(difficulty));
  if (puzzleType != PuzzleAward::PuzzleType::kNormal) award += "_" + ToString(puzzleType);
  Prefs::SetString(saved::keys::kLastPuzzleAward, award);
}

void Awards::ClearLastPuzzleAward() {
  Prefs::DeleteKey(saved::keys::kLastPuzzleAward);
}

std::optional<PuzzleAward> Awards::GetPuzzleAward() {
  std::string award = Prefs::GetString(saved::keys::kLastPuzzleAward, "");
  if (award.empty()) return std::nullopt;
  // The parts are views into `award`, so that string must stay unchanged while they are read.
  std::vector<std::string_view> parts = Split(award, '_');
  if (parts.size() < 3) return std::nullopt;
  std::optional<int32_t> number = ParseInt(parts[0]);
  std::optional<int32_t> mode = ParseInt(parts[1]);
  std::optional<int32_t> difficulty = ParseInt(parts[2]);
  if (!number || !mode || !difficulty) return std::nullopt;
  // Checked before the casts, so a stored mode of 4 gives no award instead of a value outside the
  // enum.
  if (*mode < 0 || *mode > static_cast<int32_t>(GameMode::kDivision)) return std::nullopt;
  if (*difficulty < 0 || *difficulty > static_cast<int32_t>(DifficultyLevel::kHard))
    return std::nullopt;
  auto type = PuzzleAward::PuzzleType::kNormal;
  // An unknown type name falls back to the normal type, so the award itself is kept.
  if (parts.size() == 4)
    type = ParsePuzzleType(parts[3]).value_or(PuzzleAward::PuzzleType::kNormal);
  return PuzzleAward(*number, static_cast<GameMode>(*mode),
                     static_cast<DifficultyLevel>(*difficulty), type);
}

}  // namespace QV
