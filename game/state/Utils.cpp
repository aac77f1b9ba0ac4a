#include "game/state/Utils.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/storage/Prefs.h"

namespace QV {
namespace {

using engine::Prefs;

// Flags written by earlier installs may hold 12 or 1212; any non-zero value reads as set.
constexpr int32_t kSetFlag = 1212;
constexpr int32_t kFirstRunMark = 12;
constexpr int32_t kNoMoreDailyBonus = -1;

bool Flag(std::string_view key) {
  return Prefs::GetInt(key, 0) != 0;
}

int32_t Clamp(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

// Whole part digits with an optional leading '-'; nothing else.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::string Utils::UnlockKey(int32_t puzzleNumber) {
  return "PuzzleKey" + std::to_string(puzzleNumber) + "True";
}

std::string Utils::CompleteKey(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               bool isDailyBonus) {
  return "PuzzleCompleteKey" + std::to_string(puzzleNumber) + ToString(mode) +
         ToString(difficulty) + (isDailyBonus ? "True" : "");
}

void Utils::Initialize() {
  if (Prefs::GetInt(kFirstRunKey, 0) == 0) Prefs::SetInt(kFirstRunKey, kFirstRunMark);
}

void Utils::ClearAllData() {
  int32_t coins = GetCoins();
  bool musicMuted = IsMusicMuted();
  bool soundMuted = IsSoundMuted();
  bool rated = HasRated();
  Prefs::DeleteAll();
  if (rated) SaveRatedApp();
  UpdateCoins(coins);  // the balance is 0 now: this restores it and tells the coin displays
  MuteSound(soundMuted);
  MuteMusic(musicMuted);
}

int32_t Utils::GetCoins() {
  return Prefs::GetInt(kCoinsKey, 0);
}

void Utils::UpdateCoins(int32_t val) {
  int32_t coins = Clamp(static_cast<int64_t>(GetCoins()) + val);
  Prefs::SetInt(kCoinsKey, coins);
  if (OnCoinsUpdated.HasSubscribers()) OnCoinsUpdated.Invoke(coins);
}

bool Utils::CanSetInitialCoins() {
  return !Prefs::HasKey(kCoinsKey);
}

bool Utils::IsPuzzleUnlocked(int32_t puzzleNumber, bool isDailyBonus) {
  return !isDailyBonus || Flag(UnlockKey(puzzleNumber));
}

void Utils::UnlockPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  // Normal puzzles need no entry: they are always unlocked.
  if (isDailyBonus) Prefs::SetInt(UnlockKey(puzzleNumber), kSetFlag);
}

bool Utils::IsPuzzleComplete(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                             bool isDailyBonus) {
  return Flag(CompleteKey(puzzleNumber, mode, difficulty, isDailyBonus));
}

void Utils::CompletePuzzle(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                           bool isDailyBonus) {
  Prefs::SetInt(CompleteKey(puzzleNumber, mode, difficulty, isDailyBonus), kSetFlag);
}

void Utils::SetLastPuzzleAward(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               PuzzleAward::PuzzleType puzzleType) {
  // Mode and difficulty as numbers, the type as a name, and only when it is not the usual one.
  std::string award = std::to_string(puzzleNumber) + "_" +
                      std::to_string(static_cast<int32_t>(mode)) + "_" +
                      std::to_string(static_cast<int32_t>(difficulty));
  if (puzzleType != PuzzleAward::PuzzleType::kNormal) award += "_" + ToString(puzzleType);
  Prefs::SetString(kLastPuzzleAwardKey, award);
}

void Utils::ClearLastPuzzleAward() {
  Prefs::DeleteKey(kLastPuzzleAwardKey);
}

std::optional<PuzzleAward> Utils::GetPuzzleAward() {
  std::string award = Prefs::GetString(kLastPuzzleAwardKey, "");
  if (award.empty()) return std::nullopt;
  std::vector<std::string_view> parts = Split(award, '_');
  if (parts.size() < 3) return std::nullopt;
  std::optional<int32_t> number = ParseInt(parts[0]);
  std::optional<int32_t> mode = ParseInt(parts[1]);
  std::optional<int32_t> difficulty = ParseInt(parts[2]);
  if (!number || !mode || !difficulty) return std::nullopt;
  if (*mode < 0 || *mode > static_cast<int32_t>(GameMode::kDivision)) return std::nullopt;
  if (*difficulty < 0 || *difficulty > static_cast<int32_t>(DifficultyLevel::kHard))
    return std::nullopt;
  auto type = PuzzleAward::PuzzleType::kNormal;
  if (parts.size() == 4)
    type = ParsePuzzleType(parts[3]).value_or(PuzzleAward::PuzzleType::kNormal);
  return PuzzleAward(*number, static_cast<GameMode>(*mode),
                     static_cast<DifficultyLevel>(*difficulty), type);
}

void Utils::IncrementPuzzlesCompleted() {
  Prefs::SetInt(kCompletedPuzzlesKey, Clamp(static_cast<int64_t>(GetPuzzlesCompleted()) + 1));
}

int32_t Utils::GetPuzzlesCompleted() {
  return Prefs::GetInt(kCompletedPuzzlesKey, 0);
}

void Utils::SetLastSelectedPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  Prefs::SetInt(isDailyBonus ? kLastSelectedDailyBonusPuzzleKey : kLastSelectedPuzzleKey,
                puzzleNumber);
  Prefs::DeleteKey(isDailyBonus ? kLastSelectedPuzzleKey : kLastSelectedDailyBonusPuzzleKey);
}

std::pair<int32_t, bool> Utils::GetLastSelectedPuzzle() {
  if (Prefs::HasKey(kLastSelectedDailyBonusPuzzleKey))
    return {Prefs::GetInt(kLastSelectedDailyBonusPuzzleKey, 1), true};
  return {Prefs::GetInt(kLastSelectedPuzzleKey, 1), false};
}

void Utils::setLastSelectedPage(int32_t pageNumber) {
  Prefs::SetInt(kLastSelectedPageKey, pageNumber);
}

int32_t Utils::GetLastSelectedPage() {
  return Prefs::GetInt(kLastSelectedPageKey, 0);
}

void Utils::MuteSound(bool mute) {
  Prefs::SetInt(kSoundToggleKey, mute ? 1 : 0);
}
void Utils::MuteMusic(bool mute) {
  Prefs::SetInt(kMusicToggleKey, mute ? 1 : 0);
}
bool Utils::IsSoundMuted() {
  return Flag(kSoundToggleKey);
}
bool Utils::IsMusicMuted() {
  return Flag(kMusicToggleKey);
}

bool Utils::HasRated() {
  return Flag(kHasUserRatedKey);
}
void Utils::SaveRatedApp() {
  Prefs::SetInt(kHasUserRatedKey, kSetFlag);
}

int32_t Utils::GetCompletedPuzzlesToShowRate() {
  return Prefs::GetInt(kRateThresholdKey, initalRatePopupTargetCompletedPuzzles);
}

void Utils::UpdatePuzzleNumberToShowRate() {
  Prefs::SetInt(kRateThresholdKey, Clamp(static_cast<int64_t>(GetCompletedPuzzlesToShowRate()) +
                                         ratePopupTargetCompletedPuzzles));
}

int32_t Utils::GetNextDailyBonusPuzzleNumber() {
  int32_t next = Prefs::GetInt(kNextDailyBonusKey, 1);
  return next > totalDailyBonusPuzzles ? kNoMoreDailyBonus : next;
}

bool Utils::IsAnyDailyBonusPuzzleAvailable() {
  return GetNextDailyBonusPuzzleNumber() != kNoMoreDailyBonus;
}

void Utils::SetNextDailyBonusPuzzleNumber() {
  // -1 would mean no daily-bonus puzzle is on the board; there is nothing to mark then.
  if (DailyBonusPuzzleNumber >= 1 && DailyBonusPuzzleNumber <= totalDailyBonusPuzzles)
    UnlockPuzzle(DailyBonusPuzzleNumber, true);
  int32_t next = 1;
  while (next <= totalDailyBonusPuzzles && IsPuzzleUnlocked(next, true)) ++next;
  Prefs::SetInt(kNextDailyBonusKey, next);
}

std::string Utils::GetLocalizedText(std::string_view term) {
  return engine::Localization::GetTranslation(term);
}

}  // namespace QV
