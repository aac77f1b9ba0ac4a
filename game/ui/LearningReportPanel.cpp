#include "game/ui/LearningReportPanel.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"
#include "game/learning/Report.h"
#include "game/profiles/Profiles.h"
#include "game/ui/PanelWidgets.h"

using engine::Color;
using engine::Vector2;
using QV::GameMode;
using QV::Learning;
using QV::Profiles;
namespace learning = QV::learning;

namespace {
constexpr Color kInk = Color::Rgb(77, 51, 140);
constexpr Color kBody = Color::Rgb(69, 51, 107);
constexpr Color kWarn = Color::Rgb(200, 40, 40);
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kBottomLeft{0, 0};
constexpr const char* kModeIcons[4] = {"UI/Icon Plus", "UI/Icon Minus", "UI/Icon Times",
                                       "UI/Icon Divide"};
constexpr const char* kSigns[4] = {"+", "-", "x", ":"};
// Grid area, from the panel's top left.
constexpr float kGridLeft = 44, kGridTop = -112, kGridSide = 320;
constexpr float kRight = 392;  // where the right column starts

std::string T(const char* term) {
  return engine::Localization::GetTranslation(term);
}

const char* MarkSprite(learning::FactStatus s) {
  switch (s) {
    case learning::FactStatus::kSecure:
      return "UI/Mark Secure";
    case learning::FactStatus::kLearning:
      return "UI/Mark Learning";
    case learning::FactStatus::kOftenMissed:
      return "UI/Mark Missed";
    case learning::FactStatus::kNotMet:
      break;
  }
  return "UI/Mark Not Met";
}

bool AddsOrSubtracts(GameMode m) {
  return m == GameMode::kAddition || m == GameMode::kSubtraction;
}
}  // namespace

void LearningReportPanel::OnShowStart() {
  profileId_ = Profiles::CurrentId();
  SelectMode(GameMode::kAddition);
}

void LearningReportPanel::SelectProfile(int32_t id) {
  if (!Profiles::Exists(id)) return;
  profileId_ = id;
  SelectMode(mode_);
}

void LearningReportPanel::SelectMode(GameMode mode) {
  mode_ = mode;
  tables_ = learning::LoadFactSet(profileId_, mode).tables;
  message_.clear();
  Rebuild();
}

void LearningReportPanel::Apply(const std::vector<int>& tables, int within) {
  learning::FactSet set{within, tables};
  message_.clear();
  warning_ = false;
  if (learning::CheckFactSet(mode_, set)) {
    // The only choice the buttons can make that does not check out is one too small for a board.
    int distinct = learning::DistinctResults(learning::FactSetPool(mode_, set));
    message_ = engine::Localization::Format(T("Report/TooFew"), {std::to_string(distinct)});
    warning_ = true;
  } else {
    learning::SaveFactSet(profileId_, mode_, set);
  }
  Rebuild();
}

void LearningReportPanel::ToggleTable(int table) {
  if (table < 1 || table > 10 || AddsOrSubtracts(mode_)) return;
  auto it = std::find(tables_.begin(), tables_.end(), table);
  if (it != tables_.end())
    tables_.erase(it);
  else
    tables_.insert(std::upper_bound(tables_.begin(), tables_.end(), table), table);
  // An empty choice plays the level's own tables again.
  Apply(tables_, 0);
}

void LearningReportPanel::ChooseWithin(int within) {
  if (!AddsOrSubtracts(mode_)) return;
  Apply({}, within);
}

void LearningReportPanel::ChooseLevelFacts() {
  tables_.clear();
  Apply({}, 0);
}

void LearningReportPanel::OnPracticeToggled() {
  Learning::SetPracticeMissed(profileId_, !Learning::PracticeMissed(profileId_));
  Rebuild();
}

void LearningReportPanel::OnExportPressed() {
  auto path = Learning::ExportCsv(profileId_);
  message_ = path ? T("Report/Exported") + " " + path->string() : T("Report/ExportFailed");
  warning_ = !path;
  Rebuild();
}

void LearningReportPanel::Rebuild() {
  if (!content) return;
  auto started = std::chrono::steady_clock::now();
  widgets::Clear(content);
  engine::Ref<LearningReportPanel> self(this);

  // The children, then the operations.
  auto profiles = Profiles::List();
  for (size_t i = 0; i < profiles.size(); ++i) {
    int32_t id = profiles[i].id;
    widgets::RoundButton(content, "Profile " + std::to_string(id), "SelectProfile",
                         Profiles::AvatarSprite(profiles[i].avatar), "", kTopLeft,
                         {24 + 62.0f * i, -14}, 58, id == profileId_, [self, id] {
                           if (self) self->SelectProfile(id);
                         });
  }
  for (int m = 0; m < 4; ++m) {
    auto mode = static_cast<GameMode>(m);
    widgets::RoundButton(content, std::string("Mode ") + QV::ToString(mode), "SelectMode",
                         kModeIcons[m], "", kTopRight, {-(300.0f - 66 * m), -14}, 58, mode == mode_,
                         [self, mode] {
                           if (self) self->SelectMode(mode);
                         });
  }
  std::string name;
  for (const auto& p : profiles)
    if (p.id == profileId_) name = p.name;
  widgets::Label(content, "Title", name.empty() ? T("Report/Title") : name, 24, kTopLeft,
                 {24 + 62.0f * profiles.size() + 10, -26}, {230, 34}, kInk, true);

  learning::Report report = learning::BuildReport(profileId_, mode_, Learning::Now());
  answers_ = report.answers;
  BuildGrid(report);
  BuildMissed(report);
  BuildDays();
  BuildChoices();
  lastBuildMillis_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void LearningReportPanel::BuildGrid(const learning::Report& r) {
  auto* grid =
      widgets::Rect(content, "Grid", kTopLeft, {kGridLeft, kGridTop}, {kGridSide, kGridSide});
  float cell = kGridSide / static_cast<float>(r.columns.size());
  float labelSize = std::min(cell * 0.75f, 16.0f);
  for (size_t c = 0; c < r.columns.size(); ++c)
    widgets::Label(grid, "Column " + std::to_string(r.columns[c]), std::to_string(r.columns[c]),
                   labelSize, kTopLeft, {cell * c, cell}, {cell, cell}, kBody);
  for (size_t row = 0; row < r.rows.size(); ++row) {
    widgets::Label(grid, "Row " + std::to_string(r.rows[row]), std::to_string(r.rows[row]),
                   labelSize, kTopLeft, {-cell - 4, -cell * row}, {cell + 2, cell}, kBody);
    for (size_t c = 0; c < r.columns.size(); ++c)
      widgets::Picture(grid, "Cell", MarkSprite(r.cells[row * r.columns.size() + c]), kTopLeft,
                       {cell * c, -cell * row}, {cell, cell});
  }
  widgets::Label(content, "Sign", kSigns[static_cast<int>(mode_)], 20, kTopLeft,
                 {kGridLeft - 30, kGridTop + 26}, {26, 26}, kInk);
  // The legend: the four marks with their words.
  const learning::FactStatus order[4] = {
      learning::FactStatus::kSecure, learning::FactStatus::kLearning,
      learning::FactStatus::kOftenMissed, learning::FactStatus::kNotMet};
  const char* words[4] = {"Report/Secure", "Report/Learning", "Report/OftenMissed",
                          "Report/NotMet"};
  for (int i = 0; i < 4; ++i) {
    Vector2 at{kGridLeft - 30 + (i % 2) * 180.0f, kGridTop - kGridSide - 14 - (i / 2) * 30.0f};
    widgets::Picture(content, std::string("Legend ") + words[i], MarkSprite(order[i]), kTopLeft, at,
                     {24, 24});
    widgets::Label(content, std::string("LegendText ") + words[i], T(words[i]), 18, kTopLeft,
                   {at.x + 28, at.y}, {148, 24}, kBody, true);
  }
}

void LearningReportPanel::BuildMissed(const learning::Report& r) {
  widgets::Label(content, "MostMissedTitle", T("Report/MostMissed"), 22, kTopLeft, {kRight, -84},
                 {460, 28}, kInk, true);
  if (r.answers == 0)
    widgets::Label(content, "NoAnswers", T("Report/NoAnswers"), 18, kTopLeft, {kRight, -114},
                   {460, 24}, kBody, true);
  for (size_t i = 0; i < r.mostMissed.size(); ++i) {
    const auto& f = r.mostMissed[i];
    std::string line = std::to_string(f.sum.a) + " " + kSigns[static_cast<int>(mode_)] + " " +
                       std::to_string(f.sum.b) + " = " + std::to_string(f.sum.result) + "   x" +
                       std::to_string(f.misses);
    widgets::Label(content, "Missed " + std::to_string(i + 1), line, 18, kTopLeft,
                   {kRight + (i / 5) * 235.0f, -112 - (i % 5) * 22.0f}, {230, 22}, kBody, true);
  }
}

void LearningReportPanel::BuildDays() {
  auto days = Learning::PlayDays(profileId_, Learning::Now());
  widgets::Label(content, "DaysTitle", T("Report/Days"), 20, kTopLeft, {kRight, -218}, {460, 26},
                 kInk, true);
  int most = 1;
  for (const auto& d : days) most = std::max(most, (d.seconds + 59) / 60);
  for (size_t i = 0; i < days.size(); ++i) {
    const auto& d = days[i];
    int minutes = (d.seconds + 59) / 60;
    float x = kRight + 33.0f * i;
    float height = 4 + 38.0f * minutes / most;
    widgets::Picture(content, "Day " + d.date, "", kBottomLeft, {x + 3, 214}, {26, height},
                     d.seconds ? Color::Rgb(90, 140, 230) : Color::Rgb(215, 215, 230));
    widgets::Label(content, "Boards " + d.date,
                   std::to_string(d.boards) + "/" + std::to_string(minutes), 12, kBottomLeft,
                   {x, 214 + height + 2}, {32, 16}, kBody);
    widgets::Label(content, "Date " + d.date, d.date.substr(8, 2), 13, kBottomLeft, {x, 196},
                   {32, 16}, kBody);
  }
}

void LearningReportPanel::BuildChoices() {
  engine::Ref<LearningReportPanel> self(this);
  learning::FactSet saved = learning::LoadFactSet(profileId_, mode_);
  widgets::Label(content, "FactSetTitle", T("Report/FactSet"), 20, kBottomLeft, {kRight, 146},
                 {150, 26}, kInk, true);
  if (AddsOrSubtracts(mode_)) {
    // A word, not a number: the button is a pill wide enough for it in every language.
    constexpr float kLevelWidth = 104;
    engine::Button* level =
        widgets::RoundButton(content, "LevelFacts", "ChooseLevelFacts", "", T("Report/LevelFacts"),
                             kBottomLeft, {kRight, 94}, 48, saved.Empty(), [self] {
                               if (self) self->ChooseLevelFacts();
                             });
    engine::RectTransform::Of(level->gameObject())->sizeDelta.x = kLevelWidth;
    for (int w : {10, 20})
      widgets::RoundButton(content, "Within " + std::to_string(w), "ChooseWithin", "",
                           std::to_string(w), kBottomLeft,
                           {kRight + kLevelWidth - 48 + 54.0f * (w / 10), 94}, 48,
                           saved.within == w, [self, w] {
                             if (self) self->ChooseWithin(w);
                           });
    widgets::Label(content, "WithinText", T("Report/Within"), 16, kBottomLeft,
                   {kRight + kLevelWidth - 48 + 166, 106}, {100, 24}, kBody, true);
  } else {
    // No table lit: the level's own tables.
    for (int t = 1; t <= 10; ++t) {
      bool on = std::find(tables_.begin(), tables_.end(), t) != tables_.end();
      widgets::RoundButton(content, "Table " + std::to_string(t), "ToggleTable", "",
                           std::to_string(t), kBottomLeft, {kRight + 5 + 47.0f * (t - 1), 94}, 48,
                           on, [self, t] {
                             if (self) self->ToggleTable(t);
                           });
    }
  }
  if (!message_.empty())
    widgets::Label(content, "Message", message_, 15, kBottomLeft, {kRight + 158, 146}, {362, 44},
                   warning_ ? kWarn : kBody, true)
        ->wrap = true;
  bool practice = Learning::PracticeMissed(profileId_);
  widgets::RoundButton(content, "PracticeToggle", "OnPracticeToggled",
                       practice ? "UI/Icon Check" : "UI/Icon Cross", "", kBottomLeft, {kRight, 38},
                       52, practice, [self] {
                         if (self) self->OnPracticeToggled();
                       });
  widgets::Label(content, "PracticeText", T("Report/Practice"), 18, kBottomLeft, {kRight + 58, 52},
                 {280, 26}, kBody, true);
  widgets::RoundButton(content, "ExportButton", "OnExportPressed", "UI/Icon Download", "",
                       kBottomLeft, {kRight + 350, 38}, 52, true, [self] {
                         if (self) self->OnExportPressed();
                       });
  widgets::Label(content, "ExportText", T("Report/Export"), 18, kBottomLeft, {kRight + 406, 52},
                 {80, 26}, kBody, true);
}

void LearningReportPanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["profile"] = profileId_;
  out["mode"] = QV::ToString(mode_);
  out["tables"] = tables_;
  out["message"] = message_;
  out["practice"] = Learning::PracticeMissed(profileId_);
  out["answers"] = answers_;
  out["buildMillis"] = lastBuildMillis_;
}
