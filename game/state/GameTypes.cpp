/*
 * Translates the enums to their member names and back through one name table per enum. Two
 * templates do the work and the public functions only choose the table, so writing and reading
 * share the same spelling.
 */
#include "game/state/GameTypes.h"

#include <array>

namespace QV {
namespace {

// A name's position is its enum value, so each table must keep the order of its enum.
constexpr std::array<std::string_view, 4> kModeNames = {"kAddition", "kSubtraction",
                                                        "kMultiplication", "kDivision"};
constexpr std::array<std::string_view, 3> kDifficultyNames = {"kEasy", "kMedium", "kHard"};
constexpr std::array<std::string_view, 2> kPuzzleTypeNames = {"kNormal", "kDailyBonus"};

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t value) {
  // The sign is tested before the cast, as a negative number would turn into a huge size_t.
  if (value >= 0 && static_cast<size_t>(value) < N) return std::string(names[value]);
  return std::to_string(value);
}

template <typename E, size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact and case-sensitive; a number that NameOf wrote for an unknown value is not
  // read back.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::string ToString(GameMode mode) {
  return NameOf(kModeNames, static_cast<int32_t>(mode));
}
std::string ToString(DifficultyLevel difficulty) {
  return NameOf(kDifficultyNames, static_cast<int32_t>(difficulty));
}
std::string ToString(PuzzleAward::PuzzleType type) {
  return NameOf(kPuzzleTypeNames, static_cast<int32_t>(type));
}

std::optional<GameMode> ParseGameMode(std::string_view name) {
  return Parse<GameMode>(kModeNames, name);
}
std::optional<DifficultyLevel> ParseDifficultyLevel(std::string_view name) {
  return Parse<DifficultyLevel>(kDifficultyNames, name);
}
std::optional<PuzzleAward::PuzzleType> ParsePuzzleType(std::string_view name) {
  return Parse<PuzzleAward::PuzzleType>(kPuzzleTypeNames, name);
}

}  // namespace QV
