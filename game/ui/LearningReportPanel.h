#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/learning/Report.h"
#include "game/state/GameTypes.h"
#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
}

// The grown-ups' report, opened from the settings behind the parental gate: for one child and one
// operation, the grid of facts marked by shape and colour, the ten most missed, boards and minutes
// of the last fourteen days, the facts to play, the practice switch and the CSV export.
class LearningReportPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "LearningReportPanel"; }
  engine::Ref<engine::GameObject> content;  // rebuilt whenever the choice changes
  float wideHeight = 520;  // the panel's height on a wide screen, before it grows for big buttons

  void SelectProfile(int32_t id);
  void SelectMode(QV::GameMode mode);
  // The facts to play: a table switched in or out (x and /), a range (+ and -), or the level's.
  void ToggleTable(int table);
  void ChooseWithin(int within);
  void ChooseLevelFacts();
  void OnPracticeToggled();
  void OnExportPressed();
  void Rebuild();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnShowStart() override;
  // A turn of the screen between wide and upright lays the report out again for the new shape.
  void LateUpdate() override;

 private:
  void BuildGrid(const QV::learning::Report& r);
  void BuildMissed(const QV::learning::Report& r);
  void BuildDays();
  void BuildChoices();
  void Apply(const std::vector<int>& tables, int within);
  // The buttons' size in units that keeps them a finger wide at the current window size.
  float ButtonUnits() const;

  int32_t profileId_ = 0;
  QV::GameMode mode_ = QV::GameMode::kAddition;
  std::vector<int> tables_;  // shown choice for x and /, which may be one that cannot be saved
  std::string message_;      // why the shown choice cannot be played, or where the export went
  bool warning_ = false;
  bool upright_ = false;  // the shape the report was last laid out for
  float button_ = 48;     // and the buttons' size
  float extra_ = 0;       // how much taller than wideHeight the wide panel was made
  int answers_ = 0;
  double lastBuildMillis_ = 0;
};
