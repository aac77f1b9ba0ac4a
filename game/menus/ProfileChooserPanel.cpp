/*
 * Draws the panel where a child's profile is picked and a grown-up adds, removes or names one. The
 * handlers change the flags or the stored profiles, and Rebuild then clears the content and makes
 * every widget again from that state. Picking a profile, adding one or removing the current one
 * closes the panel and loads the gallery anew. The grown-up handlers check `grownUp_` themselves,
 * besides their buttons being absent without it.
 */
#include "game/menus/ProfileChooserPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/profiles/Profiles.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/PanelWidgets.h"

using engine::Color;
using engine::Vector2;
using QV::Profiles;

namespace {
constexpr Color kBody = Color::Rgb(69, 51, 107);
constexpr float kAvatarSize = 112;
constexpr float kSpacing = 118;
}  // namespace

// Both flags start afresh at each opening, so a passed gate does not carry over to the next one.
void ProfileChooserPanel::OnShowStart() {
  grownUp_ = false;
  pickingAvatar_ = false;
  Rebuild();
}

void ProfileChooserPanel::LateUpdate() {
  OverlayView::LateUpdate();
  // `builtUpright_` is the shape the widgets were made for, so they are rebuilt only when the
  // screen's shape differs from it.
  if (content && ScreenIsUpright() != builtUpright_) Rebuild();
}

void ProfileChooserPanel::OnProfilePressed(int32_t id) {
  // A failed switch leaves the panel open and the gallery as it is.
  if (!Profiles::Select(id).ok) return;
  OnClosePressed();
  // The gallery is drawn again with this child's coins, medals and page.
  SceneSwitcher::LoadScene(QV::scenes::kPuzzleSelect);
}

void ProfileChooserPanel::OnGrownUpsPressed() {
  // The answer comes through a callback, by which time this panel may be gone, hence the Ref. The
  // gate is given the panel's parent, so it does not hang under the panel.
  engine::Ref<ProfileChooserPanel> self(this);
  BirthYearGatePanel::Ask(parentalGateTemplate, gameObject()->parent(), [self] {
    if (!self) return;
    self->grownUp_ = true;
    self->Rebuild();
  });
}

void ProfileChooserPanel::OnAddPressed() {
  if (!grownUp_) return;
  // A second press puts the free pictures away again.
  pickingAvatar_ = !pickingAvatar_;
  Rebuild();
}

// A new child becomes the current one at once, by the same path as a tap on its picture. When
// adding fails, the free pictures are put away and the panel is drawn again.
void ProfileChooserPanel::OnAvatarChosen(const std::string& avatar) {
  if (!grownUp_) return;
  auto added = Profiles::Add(avatar);
  pickingAvatar_ = false;
  if (added.ok) {
    OnProfilePressed(added.id);
    return;
  }
  Rebuild();
}

void ProfileChooserPanel::OnRemovePressed(int32_t id) {
  if (!grownUp_) return;
  // Asked before the removal, because afterwards the removed id can't be expected to be current
  // still. If it was, the gallery behind shows that child's things and has to be loaded again.
  bool wasCurrent = Profiles::CurrentId() == id;
  if (!Profiles::Remove(id).ok) return;
  if (wasCurrent) {
    OnClosePressed();
    SceneSwitcher::LoadScene(QV::scenes::kPuzzleSelect);
    return;
  }
  Rebuild();
}

// Names whichever profile is current; no id is passed in.
void ProfileChooserPanel::OnNameEntered(const std::string& name) {
  if (!grownUp_) return;
  Profiles::SetName(Profiles::CurrentId(), name.substr(0, Profiles::kMaxNameLength));
}

void ProfileChooserPanel::Rebuild() {
  if (!content) return;
  widgets::Clear(content.Get());
  engine::Ref<ProfileChooserPanel> self(this);
  auto profiles = Profiles::List();
  int32_t current = Profiles::CurrentId();
  // Wide, one row of pictures; upright, rows of three (and the free pictures in rows of four),
  // so the panel keeps its full size on a narrow screen.
  builtUpright_ = ScreenIsUpright();
  // On a wide screen with no profiles this is 0, which the next line must not divide by.
  const size_t perRow = builtUpright_ ? 3 : profiles.size();
  // Rounds up: four profiles in rows of three make (4 + 2) / 3 = 2 rows.
  const size_t rows = perRow ? (profiles.size() + perRow - 1) / perRow : 0;
  // Upright and before the gate, the rows are centred on y = 20: one row stands at 20, two at 105
  // and -65. Choosing a picture lifts the rows to make room for the free pictures below.
  const float rowY = builtUpright_ ? (pickingAvatar_ ? 270.0f
                                      : grownUp_     ? 200.0f
                                                     : 85.0f * (static_cast<float>(rows) - 1) + 20)
                                   : (pickingAvatar_ ? 70.0f : 30.0f);
  for (size_t i = 0; i < profiles.size(); ++i) {
    const auto& p = profiles[i];
    // Copied for the callbacks, which outlive the local profile list.
    int32_t id = p.id;
    // The division drops the remainder, so `i / perRow * perRow` is the first index of the row. Of
    // four profiles in rows of three, the last has a row of 1 and stands at x = 0, while a row of
    // two stands at -59 and 59.
    size_t inRow = std::min(perRow, profiles.size() - i / perRow * perRow);
    float first = -kSpacing * (static_cast<float>(inRow) - 1) / 2;
    Vector2 at{first + kSpacing * static_cast<float>(i % perRow),
               rowY - 170.0f * static_cast<float>(i / perRow)};
    // The ring is 22 wider than the picture, so 11 units of it show all round.
    if (id == current)
      widgets::Picture(content.Get(), "CurrentRing", "UI/Button Round", {0.5f, 0.5f}, at,
                       {kAvatarSize + 22, kAvatarSize + 22}, Color::Rgb(255, 200, 40));
    widgets::RoundButton(content.Get(), "Profile " + std::to_string(id), "OnProfilePressed",
                         Profiles::AvatarSprite(p.avatar), "", {0.5f, 0.5f}, at, kAvatarSize, true,
                         [self, id] {
                           if (self) self->OnProfilePressed(id);
                         });
    if (!p.name.empty())
      widgets::Label(content.Get(), "Name " + std::to_string(id), p.name, 22, {0.5f, 0.5f},
                     {at.x, at.y - 72}, {kSpacing, 28}, kBody);
    // A single remaining profile gets no remove button.
    if (grownUp_ && profiles.size() > 1)
      widgets::RoundButton(content.Get(), "Remove " + std::to_string(id), "OnRemovePressed",
                           "UI/Icon Minus", "", {0.5f, 0.5f}, {at.x + 44, at.y + 44}, 48, true,
                           [self, id] {
                             if (self) self->OnRemovePressed(id);
                           });
  }
  // Until the gate is passed, the lock stands in the corner that the plus button takes later, and
  // nothing further is built.
  if (!grownUp_) {
    widgets::RoundButton(content.Get(), "GrownUpsButton", "OnGrownUpsPressed", "UI/Icon Lock", "",
                         {1, 0}, {-20, 20}, 72, true, [self] {
                           if (self) self->OnGrownUpsPressed();
                         });
    return;
  }
  // With the profiles at their limit there is no plus button.
  if (profiles.size() < static_cast<size_t>(Profiles::kMaxProfiles))
    widgets::RoundButton(content.Get(), "AddButton", "OnAddPressed", "UI/Icon Plus", "", {1, 0},
                         {-20, 20}, 72, true, [self] {
                           if (self) self->OnAddPressed();
                         });
  if (pickingAvatar_) {
    auto free = Profiles::FreeAvatars();
    const size_t across = builtUpright_ ? 4 : 7;
    // Centres a full row at steps of 90: seven across run from -270 to 270, four from -135 to 135.
    const float top = builtUpright_ ? -60 : -40, left = -45.0f * static_cast<float>(across - 1);
    for (size_t i = 0; i < free.size(); ++i) {
      std::string avatar = free[i];
      widgets::RoundButton(content.Get(), "Avatar " + avatar, "OnAvatarChosen",
                           Profiles::AvatarSprite(avatar), "", {0.5f, 0.5f},
                           {left + 90.0f * static_cast<float>(i % across),
                            top - 84.0f * static_cast<float>(i / across)},
                           76, true, [self, avatar] {
                             if (self) self->OnAvatarChosen(avatar);
                           });
    }
    // The name row uses the same lower part of the panel, so it is left out while a picture is
    // being chosen.
    return;
  }
  // The current child's first name, for the grown-up only.
  const float nameX = builtUpright_ ? -80 : -150;
  widgets::Label(content.Get(), "NameLabel", engine::Localization::GetTranslation("Profiles/Name"),
                 20, {0.5f, 0}, {nameX, 84}, {260, 26}, kBody);
  auto* field =
      widgets::Picture(content.Get(), "NameField", "UI/Field", {0.5f, 0}, {nameX, 20}, {260, 60});
  field->type = engine::Image::Type::kSliced;
  field->preserveAspect = false;
  // The field has to take presses itself, or it could not be tapped for typing.
  field->raycastTarget = true;
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  input->characterLimit = static_cast<int>(Profiles::kMaxNameLength);
  input->textComponent =
      widgets::Label(field->gameObject(), "Text", "", 30, {0.5f, 0.5f}, {0, 0}, {240, 48}, kBody);
  // Starts from the stored name, so saving without typing keeps it.
  for (const auto& p : profiles)
    if (p.id == current) input->SetText(p.name);
  engine::Ref<engine::InputField> inputRef(input);
  // The text is read at the press, not when the button is made. Rebuild then puts the saved name
  // under the child's picture.
  widgets::RoundButton(content.Get(), "SaveNameButton", "OnNameEntered", "UI/Icon Check", "",
                       {0.5f, 0}, {nameX + 170, 20}, 60, true, [self, inputRef] {
                         if (self && inputRef) {
                           self->OnNameEntered(inputRef->text());
                           self->Rebuild();
                         }
                       });
}

void ProfileChooserPanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["grownUp"] = grownUp_;
  out["pickingAvatar"] = pickingAvatar_;
}
