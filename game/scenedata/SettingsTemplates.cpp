/*
 * Builds the settings panel with its language and play helper pages, the rating, reset and gate
 * panels that go with it, and the row used in the language list. Small helpers make the shared
 * shell, buttons, switches and sliders; each panel maker combines them, stores the parts its
 * component needs and returns the finished tree. Sizes and places given on creation are the wide
 * layout, while SizeUpright and PlaceUpright give the panel a second set for upright screens.
 * Panels refer to one another by template name, so they can be registered in any order but must be
 * registered before they are opened.
 */
#include "game/scenedata/SettingsTemplates.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/scenedata/LearningTemplates.h"
#include "game/scenedata/UiBuild.h"
#include "game/state/PlayHelpers.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/HyperlinkText.h"
#include "game/ui/LanguageSelectPanel.h"
#include "game/ui/LayoutHelpers.h"
#include "game/ui/ParentsGatePanel.h"
#include "game/ui/PlayHelpersPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResetPanel.h"
#include "game/ui/SettingsPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenedata {
namespace {

// Components run from 0 to 1 here, not to 255 as in Color::Rgb. The alpha of 0.55 leaves the
// screen behind partly visible.
constexpr Color kDim = {0.08f, 0.05f, 0.2f, 0.55f};
constexpr Color kTitle = {0.3f, 0.2f, 0.55f, 1};
constexpr Color kBody = {0.27f, 0.2f, 0.42f, 1};
// The panels below that cover this one measure themselves against it: 768 by 468 reaches 24
// further at each side and 19 at top and bottom. Change the sizes together.
constexpr Vector2 kSettingsSize = {720, 430};
// Panels that open over the settings are a little bigger than it, so its close cross hides under
// theirs instead of showing as a second cross beside it.
constexpr Vector2 kCoversSettings = {768, 468};
// Upright, the settings stand in one tall column instead of being shrunk to the screen's width.
constexpr Vector2 kSettingsUpright = {470, 820};
// Reaches 11 further than the upright settings at each side and 20 at top and bottom.
constexpr Vector2 kCoversSettingsUpright = {492, 860};

// Keeps a panel's value-change handlers subscribed for as long as the panel lives.
class Bindings : public engine::Component {
  ENGINE_COMPONENT(Bindings)
 public:
  // Owned by the component, so the subscriptions go when its object is destroyed.
  std::vector<engine::Subscription> subscriptions;
};

// Takes over a subscription and ties it to the life of o. The first call on an object adds its
// Bindings and later calls reuse it, so there is one list for each object. Every Subscribe result
// in this code is passed here.
void Keep(GameObject* o, engine::Subscription s) {
  auto* b = o->GetComponent<Bindings>();
  if (!b) b = o->AddComponent<Bindings>();
  b->subscriptions.push_back(std::move(s));
}

// A label that follows the language.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& term,
                    float size, Vector2 anchor, Vector2 pos, Vector2 box, Color color = kTitle,
                    bool wrap = false) {
  // The text is translated right away, so the label is readable before Localize has done anything;
  // the term given to Localize below is what lets it change with the language later.
  engine::Text* t = ui::MakeText(parent, name, engine::Localization::GetTranslation(term), size,
                                 anchor, pos, box, color, !wrap);
  t->wrap = wrap;
  t->gameObject()->AddComponent<engine::Localize>()->term = term;
  return t;
}

// A panel under construction. The root owns the whole tree, and box is a plain pointer into it,
// valid only while that tree lives. Moving root out at the end of a maker leaves the objects where
// they are.
struct Shell {
  std::unique_ptr<GameObject> root;
  GameObject* box;
};

// The shared look: a dim that keeps touches off what is behind, and a rounded panel.
Shell MakeShell(const std::string& name, Vector2 size) {
  // The order of 60 is shared by all the panels made from this shell, and by the report and
  // profile chooser.
  Shell s{ui::MakeTemplateCanvas(name, 60), nullptr};
  // Made before the box so that it lies behind it.
  ui::MakeStretch(s.root.get(), "Dim")->AddComponent<engine::Image>()->color = kDim;
  engine::Image* box = ui::MakeImage(s.root.get(), "Panel", "UI/Panel", ui::kCenter, {0, 0}, size);
  // The box must take whatever size is asked for. Slicing stretches the middle of the picture and
  // keeps the rounded corners in shape, which holding the aspect would prevent.
  box->preserveAspect = false;
  box->type = engine::Image::Type::kSliced;
  s.box = box->gameObject();
  return s;
}

// Adds the controlling component to the root, while only the box is animated, so the dim does not
// slide with it. Panel needs the three fields set here.
template <typename Panel>
Panel* AddPanel(Shell& s) {
  auto* panel = s.root->AddComponent<Panel>();
  panel->transformToAnimate = s.box;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  return panel;
}

// A click runs op on the panel. The action text is only handed on to MakeButton and does not
// choose the method, so the two have to be kept in step by hand.
template <typename Panel>
engine::Button* RoundButton(GameObject* parent, Panel* panel, const char* name, const char* action,
                            void (Panel::*op)(), const char* icon, Vector2 anchor, Vector2 pos,
                            float size) {
  // The handler holds a Ref and not the raw pointer: a click that arrives after the panel is
  // destroyed finds it empty and does nothing.
  engine::Ref<Panel> ref(panel);
  engine::Button* b =
      ui::MakeButton(parent, name, action, "UI/Button Round", anchor, pos, {size, size}, [ref, op] {
        if (ref) (ref.Get()->*op)();
      });
  ui::AddIcon(b, icon);
  return b;
}

// A wide button with a caption that follows the language and, if icon is neither null nor empty, a
// picture at its left. The click works as in RoundButton.
template <typename Panel>
engine::Button* WideButton(GameObject* parent, Panel* panel, const char* name, const char* action,
                           void (Panel::*op)(), const char* icon, const std::string& term,
                           Vector2 anchor, Vector2 pos, Vector2 size) {
  engine::Ref<Panel> ref(panel);
  engine::Button* b =
      ui::MakeButton(parent, name, action, "UI/Button Wide", anchor, pos, size, [ref, op] {
        if (ref) (ref.Get()->*op)();
      });
  b->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
  // For a height of 80 the icon is 36 and the caption starts at 50. Without an icon the caption
  // starts at 16, whatever the height.
  float iconSize = size.y * 0.45f;
  float textLeft = 16;
  if (icon && *icon) {
    ui::MakeImage(b->gameObject(), "Icon", icon, {0, 0.5f}, {10, 0}, {iconSize, iconSize})
        ->raycastTarget = false;
    textLeft = iconSize + 14;
  }
  // The caption's own box keeps clear of the button's edges, so even the longest language
  // (which fits by wrapping or a slightly smaller size) never touches them.
  GameObject* caption = ui::MakeStretch(b->gameObject(), "Caption");
  // Insets from the button's edges: left and bottom, then right and top. A button 218 wide with an
  // icon 36 wide leaves 218 - 50 - 10 = 158 for the caption.
  caption->GetComponent<engine::RectTransform>()->Stretch({textLeft, 6}, {10, 6});
  auto* t = caption->AddComponent<engine::Text>(engine::Localization::GetTranslation(term));
  t->fontSize = 26;
  t->bold = true;
  t->bestFit = true;
  t->wrap = true;
  t->color = Color::White();
  t->outlineColor = Color::Rgb(40, 60, 120, 200);
  // The caption lies over the button, so it must not take the touches meant for it.
  t->raycastTarget = false;
  caption->AddComponent<engine::Localize>()->term = term;
  return b;
}

// The round cross on the top right corner, moved 22 outwards on both axes. Panel must have
// OnClosePressed. A different name changes only the object's name, not what the click does.
template <typename Panel>
engine::Button* CloseButton(GameObject* box, Panel* panel, const char* name = "CloseButton") {
  engine::Ref<Panel> ref(panel);
  engine::Button* b = ui::MakeButton(box, name, "OnClosePressed", "UI/Button Round", ui::kTopRight,
                                     {22, 22}, {84, 84}, [ref] {
                                       if (ref) ref->OnClosePressed();
                                     });
  ui::AddIcon(b, "UI/Icon Cross", 0.22f);
  return b;
}

// The picture that sits on a panel's top edge and tells what the panel is about.
void Picture(GameObject* box, const char* icon, float size) {
  // The picture stands 46 above the panel's edge. At a size of 100 it reaches 54 below it, just
  // short of the gate titles that start at 56.
  ui::MakeImage(box, "Picture", icon, ui::kTop, {0, 46}, {size, size})->raycastTarget = false;
}

// A sound-style switch: an icon above a sliding switch.
engine::Toggle* Switch(GameObject* parent, const char* name, const char* action, const char* icon,
                       const std::string& term, Vector2 pos) {
  // The returned toggle sits one level below this column. Callers that want to move the whole
  // switch, icon and label included, must move the toggle's parent.
  GameObject* column = ui::MakeRect(parent, name, ui::kCenter, pos, {150, 150});
  ui::MakeImage(column, "Icon", icon, ui::kTop, {0, 0}, {72, 72})->raycastTarget = false;
  Label(column, "Label", term, 24, ui::kTop, {0, -72}, {150, 28}, kBody);
  GameObject* toggleObject = ui::MakeRect(column, "Toggle", ui::kBottom, {0, 0}, {116, 58});
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggle->action = action;
  engine::Image* on =
      ui::MakeImage(toggleObject, "On", "UI/Switch On", ui::kCenter, {0, 0}, {116, 58});
  engine::Image* off =
      ui::MakeImage(toggleObject, "Off", "UI/Switch Off", ui::kCenter, {0, 0}, {116, 58});
  // Both pictures have the same place and size, one for each state, so the switch does not shift
  // when it changes.
  toggle->graphic = on;
  toggle->offGraphic = off;
  return toggle;
}

// A small switch with its label to the left, for the helpers page.
engine::Toggle* RowSwitch(GameObject* parent, const char* name, const char* action,
                          const std::string& term, Vector2 pos) {
  // Of the width of 320 the label takes 204 and the switch 104, which leaves 12 between them. As
  // with Switch, the returned toggle's parent is the whole row.
  GameObject* row = ui::MakeRect(parent, name, ui::kCenter, pos, {320, 60});
  engine::Text* label = Label(row, "Label", term, 22, {0, 0.5f}, {0, 0}, {204, 64}, kBody, true);
  label->bestFit = true;
  label->alignment = engine::Text::Align::kLeft;
  GameObject* toggleObject = ui::MakeRect(row, "Toggle", {1, 0.5f}, {0, 0}, {104, 52});
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggle->action = action;
  toggle->graphic =
      ui::MakeImage(toggleObject, "On", "UI/Switch On", ui::kCenter, {0, 0}, {104, 52});
  toggle->offGraphic =
      ui::MakeImage(toggleObject, "Off", "UI/Switch Off", ui::kCenter, {0, 0}, {104, 52});
  return toggle;
}

// A volume slider with the channel's icon before it.
engine::Slider* VolumeSlider(GameObject* parent, const char* name, const char* icon, Vector2 pos) {
  // The icon's 52 and the track's 248 leave 20 between them in the row of 320. The slider is
  // returned, so its parent is this row.
  GameObject* row = ui::MakeRect(parent, name, ui::kCenter, pos, {320, 60});
  ui::MakeImage(row, "Icon", icon, {0, 0.5f}, {0, 0}, {52, 52})->raycastTarget = false;
  engine::Image* track = ui::MakeImage(row, "Slider", "UI/Bar Track", {1, 0.5f}, {0, 0}, {248, 52});
  track->type = engine::Image::Type::kSliced;
  track->preserveAspect = false;
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  // The name MusicVolume gives OnMusicVolumeChanged. This is only a label: the value itself goes
  // to whoever subscribes to onValueChanged.
  slider->action = std::string("On") + name + "Changed";
  engine::Image* fill =
      ui::MakeImage(track->gameObject(), "Fill", "UI/Bar Fill", ui::kCenter, {0, 0}, {224, 28});
  // A filled picture is cut off at the current value instead of being squeezed. It is 24 narrower
  // than the track, which leaves 12 at each end.
  fill->type = engine::Image::Type::kFilled;
  fill->preserveAspect = false;
  // The fill and the handle let touches through to the track, the object that carries the Slider.
  fill->raycastTarget = false;
  slider->fill = fill;
  engine::Image* handle = ui::MakeImage(track->gameObject(), "Handle", "UI/Circle Small",
                                        ui::kCenter, {0, 0}, {52, 52});
  handle->raycastTarget = false;
  slider->handle = &handle->rectTransform();
  return slider;
}

// The play helpers: volumes on the left, switches on the right, the scan time below.
// Upright, the page is one column: volumes, then switches, then the scan time under its label.
PlayHelpersPanel* MakeHelpersPage(GameObject* box, SettingsPanel* panel) {
  // The page covers the whole box, beside the normal items and not inside them, so either can be
  // hidden without the other. The back button belongs to the settings panel, which switches pages;
  // the sliders and switches report to the helpers component.
  GameObject* page = ui::MakeStretch(box, "PlayHelpers");
  auto* helpers = page->AddComponent<PlayHelpersPanel>();
  Label(page, "Title", "Settings/Helpers", 30, ui::kTop, {0, -58}, {360, 40});
  RoundButton(page, panel, "HelpersBackButton", "OnHelpersBackPressed",
              &SettingsPanel::OnHelpersBackPressed, "UI/Icon Back", {0, 1}, {26, -18}, 80);
  engine::Ref<PlayHelpersPanel> ref(helpers);
  // The position in these arrays is the channel number: it picks the slot in volumeSliders and is
  // passed to OnVolumeChanged. Names and icons must keep the same order as the channels there.
  const char* names[] = {"MusicVolume", "EffectsVolume", "VoiceVolume"};
  const char* icons[] = {"UI/Icon Music", "UI/Icon Sound", "UI/Icon Voice"};
  for (int i = 0; i < 3; ++i) {
    // The rows stand 70 apart, at 80, 10 and -60.
    engine::Slider* slider = VolumeSlider(page, names[i], icons[i], {-180, 80 - 70.0f * i});
    // Places the row, not the track the slider sits on, so the icon moves along. Upright the
    // sliders stand at 250, 180 and 110, and the switches below continue the same step with 30,
    // -40 and -110.
    panel->PlaceUpright(slider->gameObject()->parent(), ui::kCenter, {0, 250 - 70.0f * i},
                        {320, 60});
    helpers->volumeSliders[static_cast<size_t>(i)] = slider;
    Keep(page, slider->onValueChanged.Subscribe([ref, i](float v) {
      if (ref) ref->OnVolumeChanged(i, v);
    }));
  }
  // One switch of the page. The member pointers say which field of the helpers component keeps the
  // toggle and which method hears of its changes, so a single loop can wire them all.
  struct SwitchRow {
    const char* name;
    const char* action;
    const char* term;
    engine::Ref<engine::Toggle> PlayHelpersPanel::*field;
    void (PlayHelpersPanel::*op)(bool);
  };
  const SwitchRow rows[] = {
      {"TapToPlace", "OnTapToPlaceToggled", "Settings/TapToPlace",
       &PlayHelpersPanel::tapToPlaceToggle, &PlayHelpersPanel::OnTapToPlaceToggled},
      {"OneSwitch", "OnOneSwitchToggled", "Settings/OneSwitch", &PlayHelpersPanel::oneSwitchToggle,
       &PlayHelpersPanel::OnOneSwitchToggled},
      {"CalmMotion", "OnCalmMotionToggled", "Settings/CalmMotion",
       &PlayHelpersPanel::calmMotionToggle, &PlayHelpersPanel::OnCalmMotionToggled}};
  for (int i = 0; i < 3; ++i) {
    const SwitchRow& r = rows[i];
    engine::Toggle* t = RowSwitch(page, r.name, r.action, r.term, {172, 80 - 70.0f * i});
    panel->PlaceUpright(t->gameObject()->parent(), ui::kCenter, {0, 30 - 70.0f * i}, {320, 60});
    helpers->*r.field = t;
    // The method pointer is copied into the handler because r refers to a local array that is gone
    // once this function returns.
    Keep(page, t->onValueChanged.Subscribe([ref, op = r.op](bool on) {
      if (ref) (ref.Get()->*op)(on);
    }));
  }
  // Seconds per scanning step: one button each, one of them on.
  GameObject* scan = ui::MakeRect(page, "ScanTime", ui::kBottom, {0, 36}, {660, 64});
  panel->PlaceUpright(scan, ui::kBottom, {0, 36}, {420, 130});
  engine::Text* label =
      Label(scan, "Label", "Settings/ScanTime", 24, {0, 0.5f}, {0, 0}, {236, 60}, kBody, true);
  panel->PlaceUpright(label->gameObject(), ui::kTop, {0, 0}, {420, 60});
  label->bestFit = true;
  label->alignment = engine::Text::Align::kLeft;
  // The choices below all join this group, which keeps them exclusive.
  scan->AddComponent<engine::ToggleGroup>();
  auto* group = scan->GetComponent<engine::ToggleGroup>();
  // Starts 20 after the label's width of 236. With steps of 80 and a width of 72, five choices end
  // at 648 of the 660 available; a sixth would go past the edge.
  float x = 256;
  for (int tenths : QV::PlayHelpers::kScanChoices) {
    // Turns tenths of a second into text without floating point: 15 becomes "1.5", and 20 becomes
    // "2" with no decimal.
    std::string text = tenths % 10 == 0
                           ? std::to_string(tenths / 10)
                           : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    engine::Image* bg =
        ui::MakeImage(scan, "Scan " + text, "UI/Row Off", {0, 0.5f}, {x, 0}, {72, 60});
    // Upright the label moves above, so the choices shift left by 242 and start at 14. Five of
    // them end at 406 of 420.
    panel->PlaceUpright(bg->gameObject(), {0, 0}, {x - 242, 0}, {72, 60});
    bg->type = engine::Image::Type::kSliced;
    bg->preserveAspect = false;
    auto* toggle = bg->gameObject()->AddComponent<engine::Toggle>();
    toggle->action = "OnScanChosen";
    // Smaller than its background by 8 both ways, so a border of 4 stays visible around the chosen
    // one.
    engine::Image* on =
        ui::MakeImage(bg->gameObject(), "On", "UI/Bar Fill", ui::kCenter, {0, 0}, {64, 52});
    on->type = engine::Image::Type::kSliced;
    on->preserveAspect = false;
    on->raycastTarget = false;
    toggle->graphic = on;
    ui::MakeText(bg->gameObject(), "Text", text + " s", 24, ui::kCenter, {0, 0}, {68, 50}, kTitle)
        ->raycastTarget = false;
    toggle->SetGroup(group);
    helpers->scanChoices.push_back(toggle);
    // Choosing a new time also switches the old one off, and that change is ignored here;
    // otherwise one tap could report two times.
    Keep(page, toggle->onValueChanged.Subscribe([ref, tenths](bool on) {
      if (ref && on) ref->OnScanChosen(tenths);
    }));
    x += 80;
  }
  // Hidden only after everything is built. The settings open on their normal items.
  page->SetActive(false);
  return helpers;
}

// One row of the language list, made without a canvas because it is placed inside the list's
// content. It hangs from the middle of its parent's top edge.
std::unique_ptr<GameObject> MakeLanguageButton() {
  auto row = GameObject::CreateDetached("LanguageSelectButton");
  auto* rect = row->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  // Being 8 lower than kRowHeight leaves a gap of 8 between rows that stand kRowHeight apart.
  rect->sizeDelta = {400, LanguageSelectPanel::kRowHeight - 8};
  auto* background = row->AddComponent<engine::Image>();
  background->sprite = engine::Resources::LoadSprite("UI/Row Off");
  background->type = engine::Image::Type::kSliced;
  auto* toggle = row->AddComponent<QVToggle>();
  toggle->action = "OnToggled";
  // Covers the background exactly when the row is chosen. The text is created after it and so
  // stays on top.
  engine::Image* on =
      ui::MakeImage(row.get(), "On", "UI/Row On", ui::kCenter, {0, 0}, {400, rect->sizeDelta.y});
  on->type = engine::Image::Type::kSliced;
  on->preserveAspect = false;
  on->raycastTarget = false;
  toggle->graphic = on;
  // The component receives the text empty; the row does not know its language yet.
  auto* button = row->AddComponent<LanguageSelectButton>();
  button->languageText =
      ui::MakeText(row.get(), "LanguageText", "", 32, ui::kCenter, {0, 0}, {300, 56}, kTitle);
  return row;
}

// The settings hold three pages in one box: the normal items, the language list and the play
// helpers. The last two start inactive. The logo and the close cross are children of the box
// itself, so hiding a page leaves them in place.
std::unique_ptr<GameObject> MakeSettingsPanel() {
  Shell s = MakeShell(kSettingsPanelTemplate, kSettingsSize);
  auto* panel = AddPanel<SettingsPanel>(s);
  GameObject* box = s.box;
  panel->SizeUpright(box, kSettingsUpright);
  engine::Image* logo = ui::MakeImage(box, "Logo", "", ui::kTop, {0, 62}, {240, 96});
  logo->raycastTarget = false;
  logo->gameObject()->AddComponent<engine::LocalizeSprite>()->prefix = "UI/Logo ";
  CloseButton(box, panel);

  GameObject* normal = ui::MakeStretch(box, "NormalItems");
  panel->normalItemsParentObj = normal;
  // Upright, the title goes below the corner buttons that share its row on a wide screen.
  panel->PlaceUpright(
      Label(normal, "Title", "Settings/Title", 30, ui::kTop, {0, -58}, {300, 40})->gameObject(),
      ui::kTop, {0, -110}, {300, 40});
  // Together with the helpers column the switches stand at -255, -85, 85 and 255: 170 apart and
  // 150 wide, with 20 between them.
  panel->soundToggle =
      Switch(normal, "Sound", "OnSoundToggled", "UI/Icon Sound", "Settings/Sound", {-255, 30});
  panel->musicToggle =
      Switch(normal, "Music", "OnMusicToggled", "UI/Icon Music", "Settings/Music", {-85, 30});
  panel->voiceToggle =
      Switch(normal, "Voice", "OnVoiceToggled", "UI/Icon Voice", "Settings/Voice", {85, 30});
  engine::Ref<SettingsPanel> ref(panel);
  // The play helpers open from a fourth column beside the sound switches.
  GameObject* helpersColumn = ui::MakeRect(normal, "Helpers", ui::kCenter, {255, 30}, {150, 150});
  // Upright, the four columns make two rows of two.
  GameObject* columns[] = {panel->soundToggle->gameObject()->parent(),
                           panel->musicToggle->gameObject()->parent(),
                           panel->voiceToggle->gameObject()->parent(), helpersColumn};
  // The remainder picks the column and i < 2 the row. Index 0 goes to (-90, 170), 1 to (90, 170),
  // 2 to (-90, 0) and 3 to (90, 0).
  for (int i = 0; i < 4; ++i)
    panel->PlaceUpright(columns[i], ui::kCenter, {i % 2 ? 90.0f : -90.0f, i < 2 ? 170.0f : 0.0f},
                        {150, 150});
  ui::MakeImage(helpersColumn, "Icon", "UI/Hand", ui::kTop, {0, 0}, {72, 72})->raycastTarget =
      false;
  Label(helpersColumn, "Label", "Settings/Helpers", 24, ui::kTop, {0, -72}, {150, 28}, kBody)
      ->bestFit = true;
  // Has the size of a switch, 116 by 58, so the fourth column lines up with the other three.
  engine::Button* helpers = ui::MakeButton(helpersColumn, "HelpersButton", "OnHelpersPressed",
                                           "UI/Button Wide", ui::kBottom, {0, 0}, {116, 58}, [ref] {
                                             if (ref) ref->OnHelpersPressed();
                                           });
  helpers->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
  ui::AddIcon(helpers, "UI/Icon Next", 0.2f);
  // These subscriptions are kept on the root, which also carries the panel, so handlers and panel
  // end together.
  Keep(s.root.get(), panel->soundToggle->onValueChanged.Subscribe([ref](bool on) {
    if (ref) ref->OnSoundToggled(on);
  }));
  Keep(s.root.get(), panel->musicToggle->onValueChanged.Subscribe([ref](bool on) {
    if (ref) ref->OnMusicToggled(on);
  }));
  Keep(s.root.get(), panel->voiceToggle->onValueChanged.Subscribe([ref](bool on) {
    if (ref) ref->OnVoiceToggled(on);
  }));

  // Three buttons of 218 in a width of 672 leave gaps of 9. Upright they are stacked: three of 80
  // in a height of 264 leave gaps of 12.
  GameObject* center = ui::MakeRect(normal, "CenterButtons", ui::kBottom, {0, 76}, {672, 84});
  panel->PlaceUpright(center, ui::kBottom, {0, 76}, {400, 264});
  panel->centerButtonsParentTransform = center;
  engine::Button* language = WideButton(center, panel, "LanguageButton", "OnLanguagePressed",
                                        &SettingsPanel::OnLanguagePressed, "UI/Icon Language",
                                        "Language_Title", {0, 0.5f}, {0, 0}, {218, 80});
  panel->PlaceUpright(language->gameObject(), ui::kTop, {0, 0}, {400, 80});
  // Relies on the child name that WideButton gives its caption. The result of Find is used
  // unchecked, so renaming it there means renaming it here.
  panel->languageButtonText = language->gameObject()->Find("Caption")->GetComponent<engine::Text>();
  panel->rateButton =
      WideButton(center, panel, "RateButton", "OnRatePressed", &SettingsPanel::OnRatePressed,
                 "UI/Icon Star", "Settings/Rate", ui::kCenter, {0, 0}, {218, 80});
  panel->PlaceUpright(panel->rateButton->gameObject(), ui::kCenter, {0, 0}, {400, 80});
  panel->PlaceUpright(
      WideButton(center, panel, "ResetButton", "OnResetPressed", &SettingsPanel::OnResetPressed,
                 "UI/Icon Reset", "Settings/Reset", {1, 0.5f}, {0, 0}, {218, 80})
          ->gameObject(),
      ui::kBottom, {0, 0}, {400, 80});
  // Only the object is kept, not the Button.
  panel->leaderboardButton =
      RoundButton(normal, panel, "LeaderboardButton", "OnLeaderboardsPressed",
                  &SettingsPanel::OnLeaderboardsPressed, "UI/Icon Trophy", {0, 1}, {26, -18}, 80)
          ->gameObject();
  // Small, in the corner the leaderboard leaves free here, for a grown-up reporting a problem.
  engine::Text* version = ui::MakeText(normal, "Version", engine::Application::version(), 18,
                                       {0, 1}, {26, -20}, {140, 24}, kBody, false);
  version->alignment = engine::Text::Align::kLeft;
  version->raycastTarget = false;
  version->gameObject()->AddComponent<VersionText>();

  GameObject* privacy = ui::MakeRect(normal, "PrivacyLink", ui::kBottom, {0, 18}, {560, 44});
  panel->PlaceUpright(privacy, ui::kBottom, {0, 12}, {430, 56});
  // The text and the Localize below use the same term, so the link is readable at once and still
  // follows the language. HyperlinkText sits on the same object as the text it serves.
  auto* rich = privacy->AddComponent<engine::RichText>();
  rich->text = engine::Localization::GetTranslation("Settings/PrivacyLink");
  rich->fontSize = 22;
  rich->color = kBody;
  privacy->AddComponent<engine::Localize>()->term = "Settings/PrivacyLink";
  auto* link = privacy->AddComponent<HyperlinkText>();
  link->targetPageTerm = kPrivacyPageTerm;
  // Despite the field's name, the gate used here is the one asking for the birth year, not the one
  // registered as kParentsGatePanelTemplate.
  link->parentsGatePanelTemplate = kBirthYearGatePanelTemplate;

  // The language list takes the panel's place while it shows.
  GameObject* list = ui::MakeStretch(box, "LanguageSelect");
  auto* select = list->AddComponent<LanguageSelectPanel>();
  Label(list, "Title", "Settings/Language", 30, ui::kTop, {0, -58}, {300, 40});
  RoundButton(list, panel, "LanguageBackButton", "OnLanguageSelectBackPressed",
              &SettingsPanel::OnLanguageSelectBackPressed, "UI/Icon Back", {0, 1}, {26, -18}, 80);
  GameObject* view = ui::MakeRect(list, "ScrollView", ui::kCenter, {0, -40}, {430, 280});
  panel->PlaceUpright(view, ui::kCenter, {0, -30}, {430, 620});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::Image>()->color = {1, 1, 1, 0};  // catches drags between rows
  // The content starts with no height, since it has no rows yet. It hangs from the top of the
  // view, so it grows downwards.
  GameObject* content = ui::MakeRect(view, "Content", ui::kTop, {0, 0}, {430, 0});
  // The group belongs on the content, the parent that the rows are given below.
  content->AddComponent<engine::ToggleGroup>();
  scroll->content = content->GetComponent<engine::RectTransform>();
  engine::Image* track = ui::MakeImage(view, "Scrollbar", "UI/White", {1, 0.5f}, {14, 0}, {12, 260},
                                       Color::Rgb(200, 215, 240));
  track->preserveAspect = false;
  panel->PlaceUpright(track->gameObject(), {1, 0.5f}, {14, 0}, {12, 600});
  engine::Image* handle = ui::MakeImage(track->gameObject(), "Handle", "UI/White", ui::kBottom,
                                        {0, 0}, {12, 40}, Color::Rgb(90, 140, 220));
  handle->preserveAspect = false;
  // Checks that the track has a RectTransform before taking its address; without one the scroll
  // view is left with no track.
  scroll->scrollbarTrack = track->rectTransformIfAny() ? &track->rectTransform() : nullptr;
  scroll->scrollbarHandle = &handle->rectTransform();
  // The list gets the row's template name and the languages, not finished rows. The names must
  // match the registrations at the end.
  select->buttonsParentTransform = content;
  select->scrollRect = scroll;
  select->languageSelectButtonTemplate = kLanguageSelectButtonTemplate;
  select->languages = engine::Localization::Languages();
  // Hidden once it is wired; the panel keeps it in languageSelectPanel to show it later.
  list->SetActive(false);
  panel->languageSelectPanel = select;
  panel->playHelpersPanel = MakeHelpersPage(box, panel);

  // The close cross reaches 84 - 22 = 62 into the box, so an offset of 72 leaves 10 between the
  // two. No upright place is given, so the button keeps to this corner in both layouts. Its parent
  // is the normal page, and it disappears with that page.
  WideButton(normal, panel, "ReportButton", "OnReportPressed", &SettingsPanel::OnReportPressed, "",
             "Settings/Report", {1, 1}, {-72, -24}, {150, 60});
  // Only names are stored, so none of these panels is created along with the settings. The
  // report's template comes from RegisterLearningTemplates, which must have run before the report
  // is opened.
  panel->reportPanelTemplate = kLearningReportTemplate;
  panel->resetPanelTemplate = kResetPanelTemplate;
  panel->ratePanelTemplate = kRatePanelTemplate;
  panel->parentalGateTemplate = kBirthYearGatePanelTemplate;
  // The move has to be written out: root is a member of s, so a plain return would try to copy a
  // unique_ptr.
  return std::move(s.root);
}

std::unique_ptr<GameObject> MakeRatePanel() {
  Shell s = MakeShell(kRatePanelTemplate, kCoversSettings);
  auto* panel = AddPanel<RatePanel>(s);
  GameObject* box = s.box;
  panel->SizeUpright(box, kCoversSettingsUpright);
  Label(box, "Title", "Rate/Title", 36, ui::kTop, {0, -26}, {440, 50});
  // Two stars of 70, each set in by 10, leave 400 of the 560 for the text, which takes 380.
  // Upright the body is 460, leaving 300 for a text of 290.
  GameObject* body = ui::MakeRect(box, "Body", ui::kCenter, {0, 40}, {560, 140});
  panel->PlaceUpright(body, ui::kCenter, {0, 120}, {460, 200});
  panel->mainText =
      Label(body, "MainText", "Rate/Message", 28, ui::kCenter, {0, 0}, {380, 130}, kBody, true);
  panel->PlaceUpright(panel->mainText->gameObject(), ui::kCenter, {0, 0}, {290, 190});
  panel->leftIconTransform =
      ui::MakeImage(body, "LeftIcon", "UI/Icon Star", {0, 0.5f}, {10, 0}, {70, 70})->gameObject();
  panel->rightIconTransform =
      ui::MakeImage(body, "RightIcon", "UI/Icon Star", {1, 0.5f}, {-10, 0}, {70, 70})->gameObject();
  // Side by side, the two answers are 250 wide at -135 and 135, so 20 lies between them. Upright
  // they are stacked at 160 and 40 from the bottom, 24 apart at a height of 96.
  panel->highRatingButton = WideButton(box, panel, "HighRatingButton", "OnHighRatingPressed",
                                       &RatePanel::OnHighRatingPressed, "UI/Icon Star", "Rate/Love",
                                       ui::kBottom, {-135, 34}, {250, 96})
                                ->gameObject();
  panel->PlaceUpright(panel->highRatingButton.Get(), ui::kBottom, {0, 160}, {320, 96});
  panel->lowRatingButton = WideButton(box, panel, "LowRatingButton", "OnLowRatingPressed",
                                      &RatePanel::OnLowRatingPressed, "UI/Icon Mail",
                                      "Rate/Improve", ui::kBottom, {135, 34}, {250, 96})
                               ->gameObject();
  panel->PlaceUpright(panel->lowRatingButton.Get(), ui::kBottom, {0, 40}, {320, 96});
  // The usual corner cross under another object name; it still calls OnClosePressed. The panel
  // also keeps the object itself.
  engine::Button* back = CloseButton(box, panel, "BackButton");
  panel->backButton = back->gameObject();
  panel->parentalGateTemplate = kBirthYearGatePanelTemplate;
  return std::move(s.root);
}

// This panel has a single size and no upright places, so its layout is the same on any screen.
std::unique_ptr<GameObject> MakeResetPanel() {
  Shell s = MakeShell(kResetPanelTemplate, {560, 400});
  auto* panel = AddPanel<ResetPanel>(s);
  GameObject* box = s.box;
  Picture(box, "UI/Icon Reset", 120);
  Label(box, "Title", "Reset/Title", 36, ui::kTop, {0, -66}, {460, 50});
  Label(box, "Message", "Reset/Message", 24, ui::kCenter, {0, 10}, {470, 110}, kBody, true);
  // Yes and no are equally large and 100 apart: centres 220 from each other minus a size of 120.
  RoundButton(box, panel, "YesButton", "OnYesPressed", &ResetPanel::OnYesPressed, "UI/Icon Check",
              ui::kBottom, {-110, 26}, 120);
  RoundButton(box, panel, "NoButton", "OnNoPressed", &ResetPanel::OnNoPressed, "UI/Icon Cross",
              ui::kBottom, {110, 26}, 120);
  return std::move(s.root);
}

std::unique_ptr<GameObject> MakeParentsGatePanel() {
  Shell s = MakeShell(kParentsGatePanelTemplate, kCoversSettings);
  auto* panel = AddPanel<ParentsGatePanel>(s);
  GameObject* box = s.box;
  panel->SizeUpright(box, kCoversSettingsUpright);
  Picture(box, "UI/Icon Lock", 100);
  // The title's box of 520 is wider than the upright panel's 492. Upright it narrows to 440 and
  // doubles its height from 44 to 88.
  panel->PlaceUpright(
      Label(box, "Title", "Gate/ParentsTitle", 28, ui::kTop, {0, -56}, {520, 44}, kBody)
          ->gameObject(),
      ui::kTop, {0, -56}, {440, 88});
  // Question and answers are left empty here; the panel component holds the texts so that it can
  // fill them in.
  panel->questionText =
      ui::MakeText(box, "Question", "", 64, ui::kCenter, {0, 30}, {440, 90}, kTitle);
  engine::Ref<ParentsGatePanel> ref(panel);
  // Each answer has a method of its own, and this table lets one loop bind them. Entry i must stay
  // in step with optionsText[i], or a tap would count for another answer than the one shown.
  void (ParentsGatePanel::*options[])() = {
      &ParentsGatePanel::OnOption1Pressed, &ParentsGatePanel::OnOption2Pressed,
      &ParentsGatePanel::OnOption3Pressed, &ParentsGatePanel::OnOption4Pressed};
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i + 1);
    // Starting places are -216, -72, 72 and 216; at a width of 130 that leaves 14 between the
    // buttons. The method pointer is copied out of the local table for the later click.
    engine::Button* b =
        ui::MakeButton(box, "Option" + n, "OnOption" + n + "Pressed", "UI/Button Wide", ui::kBottom,
                       {-216 + 144.0f * i, 36}, {130, 96}, [ref, op = options[i]] {
                         if (ref) (ref.Get()->*op)();
                       });
    b->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
    // Upright, the four answers make two rows of two.
    panel->PlaceUpright(b->gameObject(), ui::kBottom,
                        {i % 2 ? 80.0f : -80.0f, i < 2 ? 260.0f : 120.0f}, {130, 96});
    panel->optionsText[static_cast<size_t>(i)] = ui::MakeText(
        b->gameObject(), "Text", "", 40, ui::kCenter, {0, 0}, {110, 70}, Color::White());
    panel->optionsText[static_cast<size_t>(i)]->outlineColor = Color::Rgb(40, 60, 120, 200);
  }
  CloseButton(box, panel);
  return std::move(s.root);
}

// The gate that the rating panel, the privacy link and the settings open by name. The typed year
// stays in the InputField, which the panel component reads through yearField.
std::unique_ptr<GameObject> MakeBirthYearGatePanel() {
  Shell s = MakeShell(kBirthYearGatePanelTemplate, kCoversSettings);
  auto* panel = AddPanel<BirthYearGatePanel>(s);
  GameObject* box = s.box;
  panel->SizeUpright(box, kCoversSettingsUpright);
  Picture(box, "UI/Icon Lock", 100);
  Label(box, "Title", "Gate/Title", 34, ui::kTop, {0, -56}, {460, 46});
  Label(box, "Message", "Gate/BirthYear", 26, ui::kCenter, {0, 56}, {480, 40}, kBody);
  engine::Image* fieldImage =
      ui::MakeImage(box, "YearField", "UI/Field", ui::kCenter, {0, -14}, {260, 82});
  fieldImage->type = engine::Image::Type::kSliced;
  fieldImage->preserveAspect = false;
  // The field sits on the picture's own object, so the whole rounded frame belongs to it and not
  // just the text inside.
  auto* field = fieldImage->gameObject()->AddComponent<engine::InputField>();
  field->contentType = engine::InputField::ContentType::kIntegerNumber;
  // The limit is the panel's own constant, so the field and the panel cannot disagree about the
  // length.
  field->characterLimit = BirthYearGatePanel::kYearFieldLimit;
  field->textComponent = ui::MakeText(fieldImage->gameObject(), "Text", "", 44, ui::kCenter, {0, 0},
                                      {230, 64}, kTitle);
  // A Label, so the hint follows the language. The typed text above is plain, as digits need no
  // translation.
  field->placeholder = Label(fieldImage->gameObject(), "Placeholder", "Gate/YearPlaceholder", 36,
                             ui::kCenter, {0, 0}, {230, 60}, Color::Rgb(170, 170, 200));
  panel->yearField = field;
  // Upright, the button stays near the field instead of at the foot of the tall panel.
  panel->PlaceUpright(WideButton(box, panel, "ContinueButton", "OnContinuePressed",
                                 &BirthYearGatePanel::OnContinuePressed, "UI/Icon Check",
                                 "Gate/Continue", ui::kBottom, {0, 30}, {260, 92})
                          ->gameObject(),
                      ui::kCenter, {0, -150}, {260, 92});
  CloseButton(box, panel);
  return std::move(s.root);
}

}  // namespace

// Stores a maker under each name and builds nothing yet. The names are the same constants that the
// panels above keep in their template fields, so a panel whose registration is dropped here could
// no longer be found by the ones that open it.
void RegisterSettingsTemplates() {
  engine::Resources::RegisterTemplate(kSettingsPanelTemplate, MakeSettingsPanel);
  engine::Resources::RegisterTemplate(kRatePanelTemplate, MakeRatePanel);
  engine::Resources::RegisterTemplate(kResetPanelTemplate, MakeResetPanel);
  engine::Resources::RegisterTemplate(kParentsGatePanelTemplate, MakeParentsGatePanel);
  engine::Resources::RegisterTemplate(kBirthYearGatePanelTemplate, MakeBirthYearGatePanel);
  engine::Resources::RegisterTemplate(kLanguageSelectButtonTemplate, MakeLanguageButton);
}

}  // namespace scenedata
