#pragma once
#include "engine/core/Event.h"
#include "game/ui/OverlayView.h"

// Confirms wiping the progress. Coins, the rated flag, the sound switches and the language stay.
class ResetPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "ResetPanel"; }
  // Raised after a reset: every screen that shows progress redraws.
  static inline engine::Event<> OnResetData;

  void OnYesPressed();
  void OnNoPressed();
};
