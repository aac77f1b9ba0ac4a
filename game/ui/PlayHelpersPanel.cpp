/*
 * Mirrors the saved play settings on toggles and sliders and writes each change straight back.
 * Opening the page copies the settings into the controls; from then on each handler saves first
 * and then tells the focus scan or the sound manager where they are concerned. The page keeps no
 * copy of the settings.
 */
#include "game/ui/PlayHelpersPanel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/state/PlayHelpers.h"

using QV::PlayHelpers;

void PlayHelpersPanel::Show() {
  gameObject()->SetActive(true);
  Refresh();
}

void PlayHelpersPanel::Hide() {
  gameObject()->SetActive(false);
}

void PlayHelpersPanel::Refresh() {
  // The false argument sets the control without notifying its handler, which would save the value
  // again and play a sound.
  if (tapToPlaceToggle) tapToPlaceToggle->SetIsOn(PlayHelpers::TapToPlace(), false);
  if (oneSwitchToggle) oneSwitchToggle->SetIsOn(PlayHelpers::OneSwitch(), false);
  if (calmMotionToggle) calmMotionToggle->SetIsOn(PlayHelpers::CalmMotion(), false);
  // A slider's index is its channel number. Volumes are saved in percent and shown from 0 to 1, so
  // 70 becomes 0.7.
  for (size_t i = 0; i < volumeSliders.size(); ++i)
    if (volumeSliders[i])
      volumeSliders[i]->SetValue(
          static_cast<float>(PlayHelpers::Volume(static_cast<PlayHelpers::Channel>(i))) / 100.0f,
          false);
  int tenths = PlayHelpers::ScanTenths();
  // Stops at the shorter of the two lists; a saved time that matches no choice leaves them all
  // off.
  for (size_t i = 0; i < scanChoices.size() && i < std::size(PlayHelpers::kScanChoices); ++i)
    scanChoices[i]->SetIsOn(PlayHelpers::kScanChoices[i] == tenths, false);
}

void PlayHelpersPanel::OnTapToPlaceToggled(bool on) {
  PlayHelpers::SetTapToPlace(on);
  SoundManager::PlayButtonPressSound();
}

void PlayHelpersPanel::OnOneSwitchToggled(bool on) {
  PlayHelpers::SetOneSwitch(on);
  // Read back after the save, so the scan gets the interval that belongs to the new setting.
  engine::Focus::SetScanInterval(PlayHelpers::ScanInterval());
  SoundManager::PlayButtonPressSound();
}

void PlayHelpersPanel::OnCalmMotionToggled(bool on) {
  PlayHelpers::SetCalmMotion(on);
  SoundManager::PlayButtonPressSound();
}

void PlayHelpersPanel::OnVolumeChanged(int channel, float value) {
  // Rejects other numbers before the cast to a channel.
  if (channel < 0 || channel > 2) return;
  // Rounded, not cut off: 0.456 is saved as 46.
  PlayHelpers::SetVolume(static_cast<PlayHelpers::Channel>(channel),
                         static_cast<int32_t>(std::lround(value * 100)));
  // Comes after the save and before the sound below, which is then heard at the new level.
  SoundManager::ApplyVolumes();
  // The effects slider plays its own sound, so the grown-up hears the new level.
  if (channel == static_cast<int>(PlayHelpers::Channel::kEffects))
    SoundManager::PlayButtonPressSound();
}

void PlayHelpersPanel::OnScanChosen(int tenths) {
  PlayHelpers::SetScanTenths(tenths);
  engine::Focus::SetScanInterval(PlayHelpers::ScanInterval());
  SoundManager::PlayButtonPressSound();
}

void PlayHelpersPanel::DescribeFields(nlohmann::json& out) const {
  out["scanTenths"] = PlayHelpers::ScanTenths();
}
