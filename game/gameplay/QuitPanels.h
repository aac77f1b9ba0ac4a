#pragma once
#include <functional>

#include "game/ui/OverlayView.h"

// Asks whether to leave an unfinished puzzle.
class GamePlayQuitPanel : public OverlayView {
  ENGINE_COMPONENT(GamePlayQuitPanel)
 public:
  std::function<void()> OnQuitAction;
  void Init(std::function<void()> onQuitAction) { OnQuitAction = std::move(onQuitAction); }
  void OnQuitPressed();

 protected:
  void OnDestroy() override { OnQuitAction = nullptr; }
};

// Asks whether to quit the app.
class GameQuitPanel : public OverlayView {
  ENGINE_COMPONENT(GameQuitPanel)
 public:
  void OnQuitPressed();
};
