#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

// The grown-ups' page of play helpers inside the settings: the three volumes, tap-to-place, one
// switch with its scan time, and calm motion. Every change is saved and takes effect at once.
class PlayHelpersPanel : public engine::Component {
  ENGINE_COMPONENT(PlayHelpersPanel)
 public:
  engine::Ref<engine::Toggle> tapToPlaceToggle;
  engine::Ref<engine::Toggle> oneSwitchToggle;
  engine::Ref<engine::Toggle> calmMotionToggle;
  std::array<engine::Slider*, 3> volumeSliders{};        // music, effects, voice
  std::vector<engine::Ref<engine::Toggle>> scanChoices;  // one per PlayHelpers::kScanChoices

  void Show();
  void Hide();
  // Sets every control from the saved settings without saving anything.
  void Refresh();
  void OnTapToPlaceToggled(bool on);
  void OnOneSwitchToggled(bool on);
  void OnCalmMotionToggled(bool on);
  void OnVolumeChanged(int channel, float value);
  void OnScanChosen(int tenths);
  void DescribeFields(nlohmann::json& out) const override;
};
