#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The member names below are written into saved keys, award strings, analytics and links: they are
// part of the saved data and must never be renamed.
namespace QV {

enum class GameMode : int32_t {
  kAddition = 0,
  kSubtraction = 1,
  kMultiplication = 2,
  kDivision = 3
};

enum class DifficultyLevel : int32_t { kEasy = 0, kMedium = 1, kHard = 2 };

// A finished puzzle waiting for its medal and coins in the gallery.
struct PuzzleAward {
  enum class PuzzleType : int32_t { kNormal = 0, kDailyBonus = 1 };

  int puzzleNumber;
  GameMode gameMode;
  DifficultyLevel difficulty;
  PuzzleType puzzleType;

  PuzzleAward(int puzzleNumber, GameMode gameMode, DifficultyLevel difficulty,
              PuzzleType puzzleType)
      : puzzleNumber(puzzleNumber),
        gameMode(gameMode),
        difficulty(difficulty),
        puzzleType(puzzleType) {}

  bool operator==(const PuzzleAward&) const = default;
};

enum class PlatformType { iOS = 0, GooglePlay = 1, Amazon = 2 };

enum class SkinType : int32_t { kDefault = 0 };
// The skin this build is made with.
constexpr SkinType kCurrentSkin = SkinType::kDefault;

// Member names ("kAddition"); a value outside the enum gives its number, so a key made from it
// can never collide with a real one.
std::string ToString(GameMode mode);
std::string ToString(DifficultyLevel difficulty);
std::string ToString(PuzzleAward::PuzzleType type);

// Exact member names only.
std::optional<GameMode> ParseGameMode(std::string_view name);
std::optional<DifficultyLevel> ParseDifficultyLevel(std::string_view name);
std::optional<PuzzleAward::PuzzleType> ParsePuzzleType(std::string_view name);

}  // namespace QV
