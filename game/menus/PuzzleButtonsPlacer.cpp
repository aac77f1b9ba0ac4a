/*
 * Builds a gallery page by instantiating one button per puzzle number, placing it in a centred
 * grid and initialising it with the medal table. Later state and interactability changes are
 * passed on to the buttons found below this object.
 */
#include "game/menus/PuzzleButtonsPlacer.h"

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"

void PuzzleButtonsPlacer::Awake() {
  engine::Ref<PuzzleButtonsPlacer> self(this);
  onReset_ = ResetPanel::OnResetData.Subscribe([self] {
    if (self) self->UpdateState();
  });
}

bool PuzzleButtonsPlacer::Init(const MedalsTable& medals) {
  bool shown = !areDailyBonusPuzzles;
  // A normal page starts out as shown and skips this search; a daily-bonus page needs one unlocked
  // puzzle, and the loop stops at the first.
  for (int n = startingNumber; !shown && n <= endingNumber; ++n)
    shown = QV::Utils::IsPuzzleUnlocked(n, true);
  if (!shown || !gameObject()->children().empty()) {
    gameObject()->SetActive(false);
    return shown;
  }
  medalsData = medals;
  // Rounds up so that a partly filled row counts: 6 puzzles in 3 columns give (5 + 3) / 3 = 2
  // rows, 7 give 3.
  int rows = (endingNumber - startingNumber + columns) / columns;
  for (int n = startingNumber; n <= endingNumber; ++n) {
    engine::GameObject* copy =
        engine::Resources::Instantiate(puzzleSelectButtonTemplate, gameObject());
    if (!copy) break;
    int i = n - startingNumber, col = i % columns, row = i / columns;
    auto* rect = engine::RectTransform::Of(copy);
    // Centres the grid on the page: 3 columns of 240 sit at -240, 0 and 240, and 2 rows of 210 at
    // 105 and -105, the first on top.
    rect->SetAnchoredPosition(
        {(static_cast<float>(col) - (static_cast<float>(columns) - 1) * 0.5f) * cellSize.x,
         ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)) * cellSize.y});
    if (auto* button = copy->GetComponent<PuzzleSelectButton>())
      button->Init(n, medalsData, areDailyBonusPuzzles);
  }
  return shown;
}

void PuzzleButtonsPlacer::UpdateState() {
  for (auto* button : gameObject()->GetComponentsInChildren<PuzzleSelectButton>(true))
    button->UpdateState();
}

void PuzzleButtonsPlacer::SetInteractable(bool interactable) {
  for (auto* button : gameObject()->GetComponentsInChildren<PuzzleSelectButton>(true))
    button->Interactable = interactable;
}

void PuzzleButtonsPlacer::DescribeFields(nlohmann::json& out) const {
  out["startingNumber"] = startingNumber;
  out["endingNumber"] = endingNumber;
  out["areDailyBonusPuzzles"] = areDailyBonusPuzzles;
}
