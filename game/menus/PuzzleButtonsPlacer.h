#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/menus/MedalsData.h"

// One gallery page: makes a button for every puzzle number of its range and lays them out in a
// grid. A daily-bonus page is only kept once one of its puzzles has been won.
class PuzzleButtonsPlacer : public engine::Component {
  ENGINE_COMPONENT(PuzzleButtonsPlacer)
 public:
  int startingNumber = 1;
  int endingNumber = 6;
  bool areDailyBonusPuzzles = false;
  MedalsTable medalsData;
  std::string puzzleSelectButtonTemplate;
  // Grid of the page, in canvas units.
  int columns = 3;
  engine::Vector2 cellSize{240, 210};

  bool AreDailyBonusPuzzles() const { return areDailyBonusPuzzles; }
  // Fills the page; whether it stays.
  bool Init(const MedalsTable& medals);
  // Places the page's buttons in `columns` columns (a page shows them in rows of that many).
  void LayOutButtons();
  void UpdateState();
  void SetInteractable(bool interactable);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;

 private:
  engine::Subscription onReset_;
};
