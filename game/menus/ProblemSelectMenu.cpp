/*
 * Leads through the menu scenes from puzzle to operation to difficulty to game. Each choice is
 * written into a copy of the active round and passed along with the scene load, while the back
 * steps load the earlier scene without a round.
 */
#include "game/menus/ProblemSelectMenu.h"

#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Round.h"
#include "game/ui/Popup.h"

namespace {
// An open popup keeps the back key from leaving the scene behind it.
bool BackWanted() {
  return engine::Input::GetKeyDown(engine::Key::kBack) && !PopupManager::IsAnyOpen();
}
}  // namespace

void ProblemSelectMenu::Update() {
  if (BackWanted()) OnBackPressed();
}

void ProblemSelectMenu::OnBackPressed() {
  SoundManager::PlayButtonPressSound();
  SceneSwitcher::LoadScene(SceneSwitcher::puzzleSelectScene);
}

void ProblemSelectMenu::MoveToDifficultySelectScene(QV::GameMode mode) {
  SoundManager::PlayButtonPressSound();
  // Only the mode changes, so the puzzle picked before stays in the round.
  QV::Round round = QV::ActiveRound();
  round.mode = mode;
  SceneSwitcher::LoadScene(SceneSwitcher::diffultySelectScene, round);
}

void DifficultySelectionMenu::Update() {
  if (BackWanted()) OnBackPressed();
}

void DifficultySelectionMenu::OnBackPressed() {
  SoundManager::PlayButtonPressSound();
  SceneSwitcher::LoadScene(SceneSwitcher::problemSelectScene);
}

void DifficultySelectionMenu::ContinueToGame(QV::DifficultyLevel difficulty) {
  SoundManager::PlayButtonPressSound();
  QV::Round round = QV::ActiveRound();
  round.difficulty = difficulty;
  SceneSwitcher::LoadScene(SceneSwitcher::gamePlayScene, round);
}
