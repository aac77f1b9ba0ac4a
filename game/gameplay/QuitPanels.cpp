#include "game/gameplay/QuitPanels.h"

#include "engine/core/Application.h"
#include "game/ui/SoundManager.h"

void GamePlayQuitPanel::OnQuitPressed() {
  SoundManager::PlayButtonPressSound();
  // The "PuzzleLeft" analytics event joins here when analytics exists.
  if (OnQuitAction) OnQuitAction();
}

void GameQuitPanel::OnQuitPressed() {
  SoundManager::PlayButtonPressSound();
  engine::Application::Quit();
  OnClosePressed();
}
