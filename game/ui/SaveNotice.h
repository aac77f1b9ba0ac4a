#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// A small strip at the foot of the screen telling the grown-up that progress is kept but cannot be
// saved right now. It never takes a touch and goes away by itself, so play goes on undisturbed.
class SaveNotice : public engine::Component {
  ENGINE_COMPONENT(SaveNotice)
 public:
  static constexpr const char* kTemplate = "SaveNotice";
  static constexpr const char* kTerm = "Notices/ProgressNotSaved";
  static constexpr float kShowSeconds = 8;

  // Shows the notice when the store has reported trouble for the first time in this run.
  static void ShowIfDue();

  // Called before the first frame: schedules the notice's own removal.
  void Start() override;

 private:
  void Hide();
};
