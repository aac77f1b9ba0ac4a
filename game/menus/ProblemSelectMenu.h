/*
 * Two menu components, each turning its button presses into one enum value and passing it to a
 * single method that moves on to the next scene. The back key, polled in Update, shares its
 * handler with the back button.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/state/GameTypes.h"

// The choice of operation.
class ProblemSelectMenu : public engine::Component {
  ENGINE_COMPONENT(ProblemSelectMenu)
 public:
  void OnPlusPressed() { MoveToDifficultySelectScene(QV::GameMode::kAddition); }
  void OnMinusPressed() { MoveToDifficultySelectScene(QV::GameMode::kSubtraction); }
  void OnMultPressed() { MoveToDifficultySelectScene(QV::GameMode::kMultiplication); }
  void OnDivisionPressed() { MoveToDifficultySelectScene(QV::GameMode::kDivision); }
  void OnBackPressed();
  // The four operation handlers end here, so a new operation needs just another one-line handler.
  void MoveToDifficultySelectScene(QV::GameMode mode);

 protected:
  void Update() override;
};

// The choice of level.
class DifficultySelectionMenu : public engine::Component {
  ENGINE_COMPONENT(DifficultySelectionMenu)
 public:
  void OnEasyPressed() { ContinueToGame(QV::DifficultyLevel::kEasy); }
  void OnMediumPressed() { ContinueToGame(QV::DifficultyLevel::kMedium); }
  void OnHardPressed() { ContinueToGame(QV::DifficultyLevel::kHard); }
  void OnBackPressed();
  void ContinueToGame(QV::DifficultyLevel difficulty);

 protected:
  void Update() override;
};
