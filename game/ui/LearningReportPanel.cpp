/*
 * Shows one child's results in one operation and lets an adult choose which facts that child
 * practises. The selected child, operation and tables are kept in fields, and Rebuild throws the
 * widgets away and draws them again from those fields and the stored data. Button callbacks lead
 * to the Select, Toggle, Choose and On methods, which change a field or save a setting and then
 * rebuild. LateUpdate also rebuilds when the screen's shape or the needed button size changes. The
 * Build methods rely on the measures Rebuild stores before calling them.
 */
#include "game/ui/LearningReportPanel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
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
// Indexed by the number of the GameMode, as kSigns is, so both must keep the order of that enum.
constexpr const char* kModeIcons[4] = {"UI/Icon Plus", "UI/Icon Minus", "UI/Icon Times",
                                       "UI/Icon Divide"};
constexpr const char* kSigns[4] = {"+", "-", "x", ":"};
constexpr float kRight = 392;  // where the right column starts on a wide screen
constexpr float kUprightLeft = 16;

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
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case learning::FactStatus::kNotMet:
      break;
  }
  return "UI/Mark Not Met";
}

// Tells the two kinds of choice apart: these operations are limited by `within`, the others by a
// list of tables. ToggleTable and ChooseWithin use it to ignore a call meant for the other kind.
bool AddsOrSubtracts(GameMode m) {
  return m == GameMode::kAddition || m == GameMode::kSubtraction;
}
}  // namespace

// Each opening starts from the current profile and addition, whatever was chosen last time;
// SelectMode then loads the tables and draws.
void LearningReportPanel::OnShowStart() {
  profileId_ = Profiles::CurrentId();
  SelectMode(GameMode::kAddition);
}

void LearningReportPanel::LateUpdate() {
  OverlayView::LateUpdate();
  // Compared with the values the last Rebuild stored, so one change causes one rebuild.
  // ButtonUnits rounds up to whole units, which keeps tiny changes of scale from redrawing the
  // panel.
  if (content && (ScreenIsUpright() != upright_ || ButtonUnits() != button_)) Rebuild();
}

// The side a button needs, in panel units, to stay big enough for a finger. With a minimum of 48,
// a scale of 0.75 pixels a unit would draw 36 pixels, so the result is 48 / 0.75 = 64. At 0.99 it
// would draw 47.52, within the half pixel allowed, and 48 stays. Upright screens keep the minimum.
float LearningReportPanel::ButtonUnits() const {
  if (!transformToAnimate || ScreenIsUpright()) return engine::kMinTouchTarget;
  engine::Canvas* canvas = engine::RootCanvasOf(transformToAnimate.Get());
  if (!canvas) return engine::kMinTouchTarget;
  // On a small wide window the whole panel is drawn below one pixel a unit: grow the buttons back.
  float pixels = canvas->scaleFactor() * transformToAnimate->transform().localScale().x;
  // Half a pixel short, as the design size fits the panel, is left as it is.
  if (pixels <= 0 || engine::kMinTouchTarget * pixels >= engine::kMinTouchTarget - 0.5f)
    return engine::kMinTouchTarget;
  return std::ceil(engine::kMinTouchTarget / pixels);
}

// An unknown id changes nothing. The operation stays, but goes through SelectMode again because
// the tables belong to the child.
void LearningReportPanel::SelectProfile(int32_t id) {
  if (!Profiles::Exists(id)) return;
  profileId_ = id;
  SelectMode(mode_);
}

// Reads the saved tables anew, dropping a choice that was refused and not saved. `warning_` may
// stay as it was, since it is read only while there is a message.
void LearningReportPanel::SelectMode(GameMode mode) {
  mode_ = mode;
  tables_ = learning::LoadFactSet(profileId_, mode).tables;
  message_.clear();
  Rebuild();
}

// Saves the choice if it passes the check, else explains why not. A refused choice of tables stays
// in tables_ and stays lit, so more tables can be added until it passes; the saved set is
// unchanged meanwhile.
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
  // Takes the table out if it is there, else inserts it in ascending order, which relies on
  // tables_ being sorted already: 3 turns {2, 5} into {2, 3, 5}, and 5 turns {2, 5} into {2}.
  auto it = std::find(tables_.begin(), tables_.end(), table);
  if (it != tables_.end())
    tables_.erase(it);
  else
    tables_.insert(std::upper_bound(tables_.begin(), tables_.end(), table), table);
  // An empty choice plays the level's own tables again.
  Apply(tables_, 0);
}

// Pressing the lit limit saves it again rather than turning it off; ChooseLevelFacts is the way
// back.
void LearningReportPanel::ChooseWithin(int within) {
  if (!AddsOrSubtracts(mode_)) return;
  Apply({}, within);
}

void LearningReportPanel::ChooseLevelFacts() {
  // Cleared along with the saved set because BuildChoices lights the table buttons from tables_.
  tables_.clear();
  Apply({}, 0);
}

// Acts on the child shown in the panel, who need not be the one now playing.
void LearningReportPanel::OnPracticeToggled() {
  Learning::SetPracticeMissed(profileId_, !Learning::PracticeMissed(profileId_));
  Rebuild();
}

// The operation is not passed on, just the child. No path back means the export failed, and the
// message then shows in the warning colour.
void LearningReportPanel::OnExportPressed() {
  auto path = Learning::ExportCsv(profileId_);
  message_ = path ? T("Report/Exported") + " " + path->string() : T("Report/ExportFailed");
  warning_ = !path;
  Rebuild();
}

// The old widgets go first, then the shape, the button size and the extra height are stored, and
// only then is anything placed, as the Build methods compute their positions from these.
void LearningReportPanel::Rebuild() {
  if (!content) return;
  auto started = std::chrono::steady_clock::now();
  widgets::Clear(content.Get());
  upright_ = ScreenIsUpright();
  button_ = ButtonUnits();
  // Compact, the choices need two rows of the bigger buttons: the panel grows down for them.
  extra_ = button_ > engine::kMinTouchTarget ? std::max(0.0f, 3 * button_ - 120) : 0;
  // Set from wideHeight each time, so repeated rebuilds do not add up. An upright panel keeps its
  // own height.
  if (!upright_ && transformToAnimate)
    engine::RectTransform::Of(transformToAnimate.Get())->sizeDelta.y = wideHeight + extra_;
  engine::Ref<LearningReportPanel> self(this);

  // The children, then the operations.
  auto profiles = Profiles::List();
  // At the usual size the faces are 58 wide and 62 apart: x = 24, 86, 148. On a wide screen the
  // name follows the last one, at 24 + 62 * 3 + 10 = 220 for three children.
  const float face = std::max(58.0f, button_), faceStep = face + 4;
  for (size_t i = 0; i < profiles.size(); ++i) {
    int32_t id = profiles[i].id;
    widgets::RoundButton(content.Get(), "Profile " + std::to_string(id), "SelectProfile",
                         Profiles::AvatarSprite(profiles[i].avatar), "", kTopLeft,
                         {24 + faceStep * i, -14}, face, id == profileId_, [self, id] {
                           if (self) self->SelectProfile(id);
                         });
  }
  // On a wide screen the row is measured back from the right edge: -300, -234, -168, -102 with the
  // usual step of 66. Faces of 64 need a step of 70, so the last one goes to -90.
  const float modeStep = std::max(66.0f, face + 6);
  for (int m = 0; m < 4; ++m) {
    auto mode = static_cast<GameMode>(m);
    widgets::RoundButton(
        content.Get(), std::string("Mode ") + QV::ToString(mode), "SelectMode", kModeIcons[m], "",
        upright_ ? kTopLeft : kTopRight,
        upright_ ? Vector2{24 + 66.0f * m, -80} : Vector2{-(300.0f - modeStep * m), -14}, face,
        mode == mode_, [self, mode] {
          if (self) self->SelectMode(mode);
        });
  }
  // Stays empty if the selected child is not in the list; the general title is shown then.
  std::string name;
  for (const auto& p : profiles)
    if (p.id == profileId_) name = p.name;
  // Upright, the children fill the first row and the name follows the operations on the second.
  Vector2 titleAt =
      upright_ ? Vector2{298, -92} : Vector2{24 + faceStep * profiles.size() + 10, -26};
  widgets::Label(content.Get(), "Title", name.empty() ? T("Report/Title") : name, 24, kTopLeft,
                 titleAt, {upright_ ? 170.0f : 230.0f, 34}, kInk, true);

  // Built once and shared by the grid and the missed list; the number of answers is kept for
  // DescribeFields.
  learning::Report report = learning::BuildReport(profileId_, mode_, Learning::Now());
  answers_ = report.answers;
  BuildGrid(report);
  BuildMissed(report);
  BuildDays();
  BuildChoices();
  lastBuildMillis_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Draws the table of facts, one mark per pair of row and column, with the numbers along its edges
// and the legend. Places are relative to the grid's top left corner and y falls going down, so the
// column numbers at +cell stand above it.
void LearningReportPanel::BuildGrid(const learning::Report& r) {
  // Upright, a smaller grid leaves room for the legend beside it.
  const float kGridLeft = upright_ ? 40 : 44, kGridTop = upright_ ? -176 : -112,
              kGridSide = upright_ ? 280 : 320;
  auto* grid =
      widgets::Rect(content.Get(), "Grid", kTopLeft, {kGridLeft, kGridTop}, {kGridSide, kGridSide});
  // The number of columns sets the size: on a wide screen 10 columns give cells of 32 with labels
  // capped at 16, and 20 give cells of 16 with labels of 12. Rows use the same height.
  float cell = kGridSide / static_cast<float>(r.columns.size());
  float labelSize = std::min(cell * 0.75f, 16.0f);
  for (size_t c = 0; c < r.columns.size(); ++c)
    widgets::Label(grid, "Column " + std::to_string(r.columns[c]), std::to_string(r.columns[c]),
                   labelSize, kTopLeft, {cell * c, cell}, {cell, cell}, kBody);
  for (size_t row = 0; row < r.rows.size(); ++row) {
    widgets::Label(grid, "Row " + std::to_string(r.rows[row]), std::to_string(r.rows[row]),
                   labelSize, kTopLeft, {-cell - 4, -cell * row}, {cell + 2, cell}, kBody);
    // The cells are stored row after row: with 10 columns, row 2 and column 3 (from 0) is cell 23.
    for (size_t c = 0; c < r.columns.size(); ++c)
      widgets::Picture(grid, "Cell", MarkSprite(r.cells[row * r.columns.size() + c]), kTopLeft,
                       {cell * c, -cell * row}, {cell, cell});
  }
  widgets::Label(content.Get(), "Sign", kSigns[static_cast<int>(mode_)], 20, kTopLeft,
                 {kGridLeft - 30, kGridTop + 26}, {26, 26}, kInk);
  // The legend: the four marks with their words.
  const learning::FactStatus order[4] = {
      learning::FactStatus::kSecure, learning::FactStatus::kLearning,
      learning::FactStatus::kOftenMissed, learning::FactStatus::kNotMet};
  // In step with `order`: a word and its mark share an index, so both lists must change together.
  const char* words[4] = {"Report/Secure", "Report/Learning", "Report/OftenMissed",
                          "Report/NotMet"};
  // Wide, the entries stand two by two under the grid, 180 across and 30 down; upright, they form
  // one column beside it.
  for (int i = 0; i < 4; ++i) {
    Vector2 at = upright_ ? Vector2{kGridLeft + kGridSide + 16, kGridTop - 24 - 34.0f * i}
                          : Vector2{kGridLeft - 30 + (i % 2) * 180.0f,
                                    kGridTop - kGridSide - 14 - (i / 2) * 30.0f};
    widgets::Picture(content.Get(), std::string("Legend ") + words[i], MarkSprite(order[i]),
                     kTopLeft, at, {24, 24});
    widgets::Label(content.Get(), std::string("LegendText ") + words[i], T(words[i]), 18, kTopLeft,
                   {at.x + 28, at.y}, {upright_ ? 120.0f : 148.0f, 24}, kBody, true);
  }
}

void LearningReportPanel::BuildMissed(const learning::Report& r) {
  // Upright, the list stands under the grid instead of beside it.
  float left = upright_ ? kUprightLeft : kRight, top = upright_ ? -466 : -84;
  float rowHeight = upright_ ? 20 : 22;
  widgets::Label(content.Get(), "MostMissedTitle", T("Report/MostMissed"), 22, kTopLeft,
                 {left, top}, {460, 28}, kInk, true);
  if (r.answers == 0)
    widgets::Label(content.Get(), "NoAnswers", T("Report/NoAnswers"), 18, kTopLeft,
                   {left, top - 30}, {460, 24}, kBody, true);
  // Five to a column: the eighth entry (i = 7) goes 235 to the right and two rows down. A line
  // reads like `7 x 8 = 56   x3`, the last part being the number of misses.
  for (size_t i = 0; i < r.mostMissed.size(); ++i) {
    const auto& f = r.mostMissed[i];
    std::string line = std::to_string(f.sum.a) + " " + kSigns[static_cast<int>(mode_)] + " " +
                       std::to_string(f.sum.b) + " = " + std::to_string(f.sum.result) + "   x" +
                       std::to_string(f.misses);
    widgets::Label(content.Get(), "Missed " + std::to_string(i + 1), line, 18, kTopLeft,
                   {left + (i / 5) * 235.0f, top - 28 - (i % 5) * rowHeight}, {230, 22}, kBody,
                   true);
  }
}

// Draws a bar per day, scaled against the longest day, with boards and minutes above it and the
// day below. The bars stand on a line measured from the panel's bottom, so the wide layout adds
// extra_ to keep them at the same distance from the top when the panel grows.
void LearningReportPanel::BuildDays() {
  auto days = Learning::PlayDays(profileId_, Learning::Now());
  float left = upright_ ? kUprightLeft : kRight, base = upright_ ? 228 : 214 + extra_;
  float tallest = upright_ ? 34 : 38, step = upright_ ? 32 : 33;
  widgets::Label(
      content.Get(), "DaysTitle", T("Report/Days"), 20, upright_ ? kBottomLeft : kTopLeft,
      upright_ ? Vector2{left, base + tallest + 26} : Vector2{kRight, -218}, {460, 26}, kInk, true);
  // Starts at 1 so that a stretch of days without play does not divide by zero.
  int most = 1;
  for (const auto& d : days) most = std::max(most, (d.seconds + 59) / 60);
  for (size_t i = 0; i < days.size(); ++i) {
    const auto& d = days[i];
    // Rounded up, so a short game still counts: 1 second is 1 minute, 60 are 1 and 61 are 2.
    int minutes = (d.seconds + 59) / 60;
    float x = left + step * i;
    // The 4 units keep a stub visible for a day without play. On a wide screen, 5 minutes against
    // a longest day of 10 give 4 + 38 * 5 / 10 = 23.
    float height = 4 + tallest * minutes / most;
    widgets::Picture(content.Get(), "Day " + d.date, "", kBottomLeft, {x + 3, base}, {26, height},
                     d.seconds ? Color::Rgb(90, 140, 230) : Color::Rgb(215, 215, 230));
    widgets::Label(content.Get(), "Boards " + d.date,
                   std::to_string(d.boards) + "/" + std::to_string(minutes), 12, kBottomLeft,
                   {x, base + height + 2}, {32, 16}, kBody);
    // Takes two characters from index 8, where a date written year-month-day has its day; substr
    // throws if the date is shorter than 8 characters.
    widgets::Label(content.Get(), "Date " + d.date, d.date.substr(8, 2), 13, kBottomLeft,
                   {x, base - 18}, {32, 16}, kBody);
  }
}

// Draws the choice of facts, the message, the practice switch and the export button, placed from
// the panel's bottom. The level button and the limits are lit from the saved set, but the tables
// from tables_, which may hold a choice not saved.
void LearningReportPanel::BuildChoices() {
  engine::Ref<LearningReportPanel> self(this);
  learning::FactSet saved = learning::LoadFactSet(profileId_, mode_);
  // Compact is wide with buttons grown past their 48 units: the ten tables no longer fit one row.
  const bool compact = !upright_ && button_ > engine::kMinTouchTarget;
  // Compact buttons of 64 stand 70 apart; otherwise the step is 54.
  const float b = button_, gap = compact ? b + 6 : 54;
  const float big = std::max(52.0f, b);  // the practice switch and the export
  float bottom = upright_ || compact ? 12.0f : 38.0f;
  // Upright and compact, the tables stand in two rows of five so each keeps a finger's width.
  float left = upright_ ? kUprightLeft : kRight;
  // The upper row of choices. Compact with buttons of 64 it is 12 + 64 + 12 + 70 = 158, which puts
  // the second row at 88, 12 above the top of the practice switch at 76.
  float row = upright_ ? 124 : compact ? bottom + big + 12 + gap : 94;
  widgets::Label(content.Get(), "FactSetTitle", T("Report/FactSet"), 20, kBottomLeft,
                 {left, row + b + 4 + (upright_ ? 4.0f : 0.0f)}, {150, 26}, kInk, true);
  if (AddsOrSubtracts(mode_)) {
    // A word, not a number: the button is a pill wide enough for it in every language.
    constexpr float kLevelWidth = 104;
    engine::Button* level = widgets::RoundButton(content.Get(), "LevelFacts", "ChooseLevelFacts",
                                                 "", T("Report/LevelFacts"), kBottomLeft,
                                                 {left, row}, b, saved.Empty(), [self] {
                                                   if (self) self->ChooseLevelFacts();
                                                 });
    // RoundButton takes a single size for the button, so the pill is widened after it is made.
    engine::RectTransform::Of(level->gameObject())->sizeDelta.x = kLevelWidth;
    // w / 10 - 1 turns 10 and 20 into steps 0 and 1, right after the pill.
    for (int w : {10, 20})
      widgets::RoundButton(content.Get(), "Within " + std::to_string(w), "ChooseWithin", "",
                           std::to_string(w), kBottomLeft,
                           {left + kLevelWidth + 6 + gap * (w / 10 - 1), row}, b, saved.within == w,
                           [self, w] {
                             if (self) self->ChooseWithin(w);
                           });
    widgets::Label(content.Get(), "WithinText", T("Report/Within"), 16, kBottomLeft,
                   {left + kLevelWidth + 10 + 2 * gap, row + (b - 24) / 2}, {100, 24}, kBody, true);
  } else {
    // No table lit: the level's own tables.
    for (int t = 1; t <= 10; ++t) {
      bool on = std::find(tables_.begin(), tables_.end(), t) != tables_.end();
      // Table 7 is second in the lower row: (7 - 1) % 5 = 1, so upright it stands at x = 16 + 60 =
      // 76 and y = 124 - 54 = 70. On a wide screen of normal scale the ten share one row, 47
      // apart.
      Vector2 at = upright_  ? Vector2{left + 60.0f * ((t - 1) % 5), t <= 5 ? row : row - 54}
                   : compact ? Vector2{left + 5 + gap * ((t - 1) % 5), t <= 5 ? row : row - gap}
                             : Vector2{kRight + 5 + 47.0f * (t - 1), row};
      widgets::RoundButton(content.Get(), "Table " + std::to_string(t), "ToggleTable", "",
                           std::to_string(t), kBottomLeft, at, b, on, [self, t] {
                             if (self) self->ToggleTable(t);
                           });
    }
  }
  // Compact, the message stands right of the choices, clear of both rows.
  float messageLeft = kRight + 5 + 5 * gap + 14;
  // Compact with buttons of 64, the message starts at 392 + 5 + 5 * 70 + 14 = 761 and is 904 - 761
  // = 143 wide, so bigger buttons leave it less room.
  if (!message_.empty())
    widgets::Label(content.Get(), "Message", message_, 15, kBottomLeft,
                   upright_  ? Vector2{316, 70}
                   : compact ? Vector2{messageLeft, bottom + big + 8}
                             : Vector2{kRight + 158, 146},
                   upright_  ? Vector2{170, 100}
                   : compact ? Vector2{kRight + 512 - messageLeft, 2 * gap}
                             : Vector2{362, 44},
                   warning_ ? kWarn : kBody, true)
        ->wrap = true;
  bool practice = Learning::PracticeMissed(profileId_);
  widgets::RoundButton(content.Get(), "PracticeToggle", "OnPracticeToggled",
                       practice ? "UI/Icon Check" : "UI/Icon Cross", "", kBottomLeft,
                       {left, bottom}, big, practice, [self] {
                         if (self) self->OnPracticeToggled();
                       });
  // textY centres a 26 unit line on the button, with one unit added: 38 + 13 + 1 = 52 for a button
  // of 52. On a wide screen the text widths shrink as `big` grows, so the texts end at the same x
  // and the practice text stays clear of the export button.
  float exportLeft = upright_ ? 336 : kRight + 350, textY = bottom + (big - 26) / 2 + 1;
  widgets::Label(content.Get(), "PracticeText", T("Report/Practice"), 18, kBottomLeft,
                 {left + big + 6, textY}, {upright_ ? 250.0f : 332.0f - big, 26}, kBody, true);
  widgets::RoundButton(content.Get(), "ExportButton", "OnExportPressed", "UI/Icon Download", "",
                       kBottomLeft, {exportLeft, bottom}, big, true, [self] {
                         if (self) self->OnExportPressed();
                       });
  widgets::Label(content.Get(), "ExportText", T("Report/Export"), 18, kBottomLeft,
                 {exportLeft + big + 4, textY}, {upright_ ? 84.0f : 132.0f - big, 26}, kBody, true);
}

// Reports the panel's state as JSON after the base class's fields. `tables` is the choice as
// shown, which can differ from the saved one after a refusal; `answers` and `buildMillis` date
// from the last rebuild, while `practice` is read now.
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
