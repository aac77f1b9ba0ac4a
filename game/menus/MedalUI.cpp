/*
 * Chooses the picture of one medal slot from the finished difficulties and the medal table, and
 * shows or hides it by switching the Image component, not the object. A data reset empties the
 * slot through the subscription made in Awake.
 */
#include "game/menus/MedalUI.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"

using QV::DifficultyLevel;

void MedalUI::Awake() {
  // The callback holds a Ref and tests it, so a reset after the slot is gone does nothing.
  engine::Ref<MedalUI> self(this);
  onReset_ = ResetPanel::OnResetData().Subscribe([self] {
    if (self) self->Hide();
  });
}

void MedalUI::UpdateMedal(int puzzleNumber, QV::GameMode mode, const MedalsTable& medalsData,
                          bool isDailyBonusPuzzle) {
  // Hardest first, and the first finished level wins: with easy and hard both done, the hard medal
  // shows.
  for (DifficultyLevel level :
       {DifficultyLevel::kHard, DifficultyLevel::kMedium, DifficultyLevel::kEasy}) {
    if (!QV::Utils::IsPuzzleComplete(puzzleNumber, mode, level, isDailyBonusPuzzle)) continue;
    engine::SpritePtr sprite = GetMedalSprite(mode, level, medalsData);
    // A finished level without a picture hides the slot; it does not fall back to a lower medal.
    if (!sprite) break;
    Show();
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
    return;
  }
  Hide();
}

engine::SpritePtr MedalUI::GetMedalSprite(QV::GameMode gameMode, DifficultyLevel difficultyLevel,
                                          const MedalsTable& medalsData) {
  for (const MedalsData& row : medalsData)
    if (row.mode == gameMode && row.difficulty == difficultyLevel) return row.bigMedalSprite;
  return nullptr;
}

void MedalUI::Show() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetEnabled(true);
}

void MedalUI::Hide() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
}

bool MedalUI::IsShown() const {
  auto* image = gameObject()->GetComponent<engine::Image>();
  return image && image->enabled();
}

void MedalUI::DescribeFields(nlohmann::json& out) const {
  out["shown"] = IsShown();
}
