/*
 * Switches the settings panel between its normal items, the language list and the helpers list,
 * and opens the other panels as overlays beside it under the same parent. Reset and report pass
 * the grown-ups' gate first, while rating opens at once because that panel asks the gate itself.
 * The sound switches write each change both to SoundManager and to the stored settings, from which
 * UpdateState fills them at the next showing.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/services/GameServices.h"
#include "game/state/Utils.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/LanguageSelectPanel.h"
#include "game/ui/PlayHelpersPanel.h"
#include "game/ui/Popup.h"
#include "game/ui/RatePanel.h"

using QV::Utils;

void SettingsPanel::OnShowStart() {
  OnLanguageSelectBackPressed();
  UpdateState();
}

void SettingsPanel::UpdateState() {
  // The stored flags mean muted and the switches mean on, hence the negation here and in the
  // toggle handlers.
  if (musicToggle) musicToggle->SetIsOn(!Utils::IsMusicMuted(), false);
  if (soundToggle) soundToggle->SetIsOn(!Utils::IsSoundMuted(), false);
  if (voiceToggle) voiceToggle->SetIsOn(!Utils::IsVoiceMuted(), false);
  if (rateButton && centerButtonsParentTransform &&
      rateButton->gameObject()->parent() != centerButtonsParentTransform)
    rateButton->gameObject()->SetParent(centerButtonsParentTransform.Get());
  if (leaderboardButton) leaderboardButton->SetActive(GameServices::HasLeaderboards());
}

void SettingsPanel::OnLanguagePressed() {
  SoundManager::PlayButtonPressSound();
  if (normalItemsParentObj) normalItemsParentObj->SetActive(false);
  if (languageSelectPanel) languageSelectPanel->Show();
}

void SettingsPanel::OnLanguageSelectBackPressed() {
  if (normalItemsParentObj) normalItemsParentObj->SetActive(true);
  if (languageSelectPanel) languageSelectPanel->Hide();
  // Both lists are hidden whichever was open, so this one method serves both back buttons and
  // resets the view in OnShowStart.
  if (playHelpersPanel) playHelpersPanel->Hide();
  SoundManager::PlayButtonPressSound();
}

void SettingsPanel::OnHelpersPressed() {
  SoundManager::PlayButtonPressSound();
  if (normalItemsParentObj) normalItemsParentObj->SetActive(false);
  if (playHelpersPanel) playHelpersPanel->Show();
}

void SettingsPanel::OnHelpersBackPressed() {
  OnLanguageSelectBackPressed();
}

void SettingsPanel::OnResetPressed() {
  SoundManager::PlayButtonPressSound();
  // A child must not wipe every finished puzzle with a few taps.
  engine::Ref<SettingsPanel> self(this);
  BirthYearGatePanel::Ask(parentalGateTemplate, gameObject()->parent(), [self] {
    if (self) PopupManager::ShowOverlay(self->resetPanelTemplate, self->gameObject()->parent());
  });
}

void SettingsPanel::OnReportPressed() {
  SoundManager::PlayButtonPressSound();
  engine::Ref<SettingsPanel> self(this);
  BirthYearGatePanel::Ask(parentalGateTemplate, gameObject()->parent(), [self] {
    if (self) PopupManager::ShowOverlay(self->reportPanelTemplate, self->gameObject()->parent());
  });
}

void SettingsPanel::OnRatePressed() {
  SoundManager::PlayButtonPressSound();
  // The cast gives null if no overlay came up or the template built another type, and Init is then
  // skipped. Settings closes either way.
  if (auto* rate = dynamic_cast<RatePanel*>(
          PopupManager::ShowOverlay(ratePanelTemplate, gameObject()->parent())))
    rate->Init(nullptr);
  OnClosePressed();
}

void SettingsPanel::OnLeaderboardsPressed() {
  SoundManager::PlayButtonPressSound();
  GameServices::ShowLeaderboard();
}

void SettingsPanel::OnSoundToggled(bool val) {
  // The new state is set before the press sound is requested, so that sound already follows the
  // switch's new position.
  SoundManager::MuteSound(!val);
  Utils::MuteSound(!val);
  SoundManager::PlayButtonPressSound();
}

void SettingsPanel::OnVoiceToggled(bool val) {
  SoundManager::MuteVoice(!val);
  Utils::MuteVoice(!val);
  SoundManager::PlayButtonPressSound();
}

void SettingsPanel::OnMusicToggled(bool val) {
  SoundManager::MuteMusic(!val);
  Utils::MuteMusic(!val);
  SoundManager::PlayButtonPressSound();
}
