/*
 * Fills one gallery page with the buttons of an unbroken range of puzzle numbers. Init decides
 * whether the page is shown, makes the buttons and has LayOutButtons place them. No list of
 * buttons is kept: later updates look them up under the page each time.
 */
#include "game/menus/PuzzleButtonsPlacer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"

void PuzzleButtonsPlacer::Awake() {
  engine::Ref<PuzzleButtonsPlacer> self(this);
  onReset_ = ResetPanel::OnResetData().Subscribe([self] {
    if (self) self->UpdateState();
  });
}

bool PuzzleButtonsPlacer::Init(const MedalsTable& medals) {
  // An ordinary page passes at once; a daily page needs one unlocked puzzle, and the search stops
  // at the first.
  bool shown = !areDailyBonusPuzzles;
  for (int n = startingNumber; !shown && n <= endingNumber; ++n)
    shown = QV::Utils::IsPuzzleUnlocked(n, true);
  if (!shown || !gameObject()->children().empty()) {
    gameObject()->SetActive(false);
    return shown;
  }
  medalsData = medals;
  for (int n = startingNumber; n <= endingNumber; ++n) {
    engine::GameObject* copy =
        engine::Resources::Instantiate(puzzleSelectButtonTemplate, gameObject());
    // A button that can't be made ends the loop, and those made so far are still laid out.
    if (!copy) break;
    if (auto* button = copy->GetComponent<PuzzleSelectButton>())
      button->Init(n, medalsData, areDailyBonusPuzzles);
  }
  LayOutButtons();
  return shown;
}

void PuzzleButtonsPlacer::LayOutButtons() {
  int across = std::max(1, columns);
  // Rounds up: puzzles 1 to 6 in two columns give (5 + 2) / 2 = 3 rows. `across` is at least 1, so
  // nothing divides by zero.
  int rows = (endingNumber - startingNumber + across) / across;
  int i = 0;
  for (auto& child : gameObject()->children()) {
    // A destroyed child can still be in the list; it takes no cell, so no hole is left in the
    // grid.
    if (child->IsDestroyed()) continue;
    int col = i % across, row = i / across;
    // Centres the grid on the page: three columns of 240 stand at -240, 0 and 240, and two rows of
    // 210 at 105 and -105.
    engine::RectTransform::Of(child.get())
        ->SetAnchoredPosition(
            {(static_cast<float>(col) - (static_cast<float>(across) - 1) * 0.5f) * cellSize.x,
             ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)) * cellSize.y});
    ++i;
  }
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
