#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/menus/MedalsData.h"

// A medal slot on a puzzle button: shows the medal of the highest difficulty at which the puzzle
// was finished with the slot's operation, or nothing.
class MedalUI : public engine::Component {
  ENGINE_COMPONENT(MedalUI)
 public:
  void UpdateMedal(int puzzleNumber, QV::GameMode mode, const MedalsTable& medalsData,
                   bool isDailyBonusPuzzle);
  static engine::SpritePtr GetMedalSprite(QV::GameMode gameMode,
                                          QV::DifficultyLevel difficultyLevel,
                                          const MedalsTable& medalsData);
  void Show();
  void Hide();
  bool IsShown() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;

 private:
  engine::Subscription onReset_;
};
