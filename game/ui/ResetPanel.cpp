#include "game/ui/ResetPanel.h"

#include "game/audio/SoundManager.h"
#include "game/state/Utils.h"

void ResetPanel::OnYesPressed() {
  if (IsHiding()) return;  // a second press while sliding out must not wipe twice
  SoundManager::PlayButtonPressSound();
  QV::Utils::ClearAllData();
  OnResetData().Invoke();
  OnClosePressed();
}

void ResetPanel::OnNoPressed() {
  SoundManager::PlayButtonPressSound();
  OnClosePressed();
}
