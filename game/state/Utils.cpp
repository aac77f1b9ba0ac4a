#include "game/state/Utils.h"

#include "engine/localization/Localization.h"
#include "engine/storage/Prefs.h"
#include "game/state/Awards.h"
#include "game/state/PlatformSpecificData.h"
#include "game/state/SoundSwitches.h"

namespace QV {

std::string Utils::UnlockKey(int32_t puzzleNumber) {
  return Progress::UnlockKey(puzzleNumber);
}

std::string Utils::CompleteKey(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               bool isDailyBonus) {
  return Progress::CompleteKey(puzzleNumber, mode, difficulty, isDailyBonus);
}

void Utils::Initialize() {
  Progress::MarkFirstRun();
}

void Utils::ClearAllData() {
  int32_t coins = GetCoins();
  bool musicMuted = IsMusicMuted();
  bool soundMuted = IsSoundMuted();
  bool voiceMuted = IsVoiceMuted();
  bool rated = HasRated();
  engine::Prefs::DeleteAll();
  if (rated) SaveRatedApp();
  UpdateCoins(coins);  // the balance is 0 now: this restores it and tells the coin displays
  MuteSound(soundMuted);
  MuteMusic(musicMuted);
  MuteVoice(voiceMuted);
}

int32_t Utils::GetCoins() {
  return Progress::GetCoins();
}
void Utils::UpdateCoins(int32_t val) {
  Progress::UpdateCoins(val);
}
bool Utils::CanSetInitialCoins() {
  return Progress::CanSetInitialCoins();
}

bool Utils::IsPuzzleUnlocked(int32_t puzzleNumber, bool isDailyBonus) {
  return Progress::IsPuzzleUnlocked(puzzleNumber, isDailyBonus);
}
void Utils::UnlockPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  Progress::UnlockPuzzle(puzzleNumber, isDailyBonus);
}
bool Utils::IsPuzzleComplete(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                             bool isDailyBonus) {
  return Progress::IsPuzzleComplete(puzzleNumber, mode, difficulty, isDailyBonus);
}
void Utils::CompletePuzzle(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                           bool isDailyBonus) {
  Progress::CompletePuzzle(puzzleNumber, mode, difficulty, isDailyBonus);
}

void Utils::SetLastPuzzleAward(int32_t puzzleNumber, GameMode mode, DifficultyLevel difficulty,
                               PuzzleAward::PuzzleType puzzleType) {
  Awards::SetLastPuzzleAward(puzzleNumber, mode, difficulty, puzzleType);
}
void Utils::ClearLastPuzzleAward() {
  Awards::ClearLastPuzzleAward();
}
std::optional<PuzzleAward> Utils::GetPuzzleAward() {
  return Awards::GetPuzzleAward();
}

void Utils::IncrementPuzzlesCompleted() {
  Progress::IncrementPuzzlesCompleted();
}
int32_t Utils::GetPuzzlesCompleted() {
  return Progress::GetPuzzlesCompleted();
}

void Utils::SetLastSelectedPuzzle(int32_t puzzleNumber, bool isDailyBonus) {
  Progress::SetLastSelectedPuzzle(puzzleNumber, isDailyBonus);
}
std::pair<int32_t, bool> Utils::GetLastSelectedPuzzle() {
  return Progress::GetLastSelectedPuzzle();
}
void Utils::setLastSelectedPage(int32_t pageNumber) {
  Progress::SetLastSelectedPage(pageNumber);
}
int32_t Utils::GetLastSelectedPage() {
  return Progress::GetLastSelectedPage();
}

void Utils::MuteSound(bool mute) {
  SoundSwitches::MuteSound(mute);
}
void Utils::MuteMusic(bool mute) {
  SoundSwitches::MuteMusic(mute);
}
bool Utils::IsSoundMuted() {
  return SoundSwitches::IsSoundMuted();
}
bool Utils::IsMusicMuted() {
  return SoundSwitches::IsMusicMuted();
}
void Utils::MuteVoice(bool mute) {
  SoundSwitches::MuteVoice(mute);
}
bool Utils::IsVoiceMuted() {
  return SoundSwitches::IsVoiceMuted();
}

bool Utils::HasRated() {
  return Rating::HasRated();
}
void Utils::SaveRatedApp() {
  Rating::SaveRatedApp();
}
int32_t Utils::GetCompletedPuzzlesToShowRate() {
  return Rating::GetCompletedPuzzlesToShowRate();
}
void Utils::UpdatePuzzleNumberToShowRate() {
  Rating::UpdatePuzzleNumberToShowRate();
}

int32_t Utils::GetNextDailyBonusPuzzleNumber() {
  return DailyBonus::GetNextPuzzleNumber();
}
bool Utils::IsAnyDailyBonusPuzzleAvailable() {
  return DailyBonus::IsAnyPuzzleAvailable();
}
void Utils::SetNextDailyBonusPuzzleNumber(int32_t played) {
  DailyBonus::AdvanceAfterWin(played);
}

std::string Utils::GetLocalizedText(std::string_view term) {
  return engine::Localization::GetTranslation(term);
}

std::string Utils::AppleId() {
  return PlatformSpecificData::ForThisBuild().appleId;
}

std::string Utils::AttributionId() {
  return PlatformSpecificData::ForThisBuild().attributionId;
}

}  // namespace QV
