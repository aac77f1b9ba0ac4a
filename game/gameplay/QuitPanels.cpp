/*
 * Handles the confirming button of two quit questions: one logs that the puzzle was left and runs
 * the caller's action, the other quits the application and closes itself.
 */
#include "game/gameplay/QuitPanels.h"

#include "engine/core/Application.h"
#include "game/audio/SoundManager.h"
#include "game/services/AnalyticsManager.h"

void GamePlayQuitPanel::OnQuitPressed() {
  SoundManager::PlayButtonPressSound();
  AnalyticsManager::LogPuzzleLeftEvent();
  if (OnQuitAction) OnQuitAction();
}

void GameQuitPanel::OnQuitPressed() {
  SoundManager::PlayButtonPressSound();
  engine::Application::Quit();
  OnClosePressed();
}
