#pragma once
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/ui/OverlayView.h"

// Confirms wiping the progress. Coins, the rated flag, the sound switches and the language stay.
class ResetPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "ResetPanel"; }
  // Raised after a reset: every screen that shows progress redraws.
  static engine::Event<>& OnResetData() { return engine::World::Current().Get<Events>().reset; }

  void OnYesPressed();
  void OnNoPressed();

 private:
  struct Events {
    engine::Event<> reset;
  };
};
