/*
 * Builds the testers' scene, a grid of buttons that open alerts, panels, gates and the board,
 * along with the password canvas and the hidden tester menu. RegisterTesterScene registers the two
 * builders by name. When the scene is built, each button gets a handler from a table, and panels
 * open under an overlay object kept above the buttons. AddTesterMenu is separate from the grid, so
 * another scene can attach the same menu to an object of its own.
 */
#include "game/scenedata/TesterScene.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/AllInOneCheats.h"
#include "game/devtools/CheatUnlocker.h"
#include "game/devtools/TestScript.h"
#include "game/scenedata/GamePlayScene.h"
#include "game/scenedata/SettingsTemplates.h"
#include "game/scenedata/UiBuild.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/ParentsGatePanel.h"
#include "game/ui/Popup.h"
#include "game/ui/RatePanel.h"

using engine::Color;
using engine::GameObject;

namespace scenedata {
namespace {

constexpr Color kInk = {0.25f, 0.2f, 0.4f, 1};

// Plain, for testers: a box, a password field and two buttons.
std::unique_ptr<GameObject> MakePasswordCanvas() {
  // Order 900 puts this canvas above the test canvas at 0 and below the save notice at 1000.
  auto root = ui::MakeTemplateCanvas(CheatUnlocker::kPasswordCanvas, 900);
  // Made before the box, so the dim lies behind it.
  ui::MakeStretch(root.get(), "Dim")->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  engine::Image* box =
      ui::MakeImage(root.get(), "Background", "UI/Panel", ui::kCenter, {0, 0}, {460, 260});
  box->type = engine::Image::Type::kSliced;
  box->preserveAspect = false;
  GameObject* b = box->gameObject();
  ui::MakeText(b, "Title", "Password", 30, ui::kTop, {0, -24}, {400, 40}, kInk);
  engine::Image* fieldImage =
      ui::MakeImage(b, "PasswordInputField", "UI/Field", ui::kCenter, {0, 10}, {320, 70});
  fieldImage->type = engine::Image::Type::kSliced;
  fieldImage->preserveAspect = false;
  auto* field = fieldImage->gameObject()->AddComponent<engine::InputField>();
  // A password from the tester settings has to fit within these 64 characters to be typed here.
  field->characterLimit = 64;
  field->textComponent = ui::MakeText(fieldImage->gameObject(), "Text", "", 30, ui::kCenter, {0, 0},
                                      {290, 50}, kInk, false);
  // The name doubles as the action name, and the click handler is null, so this maker gives the
  // buttons no behaviour of their own. The centres are 200 apart and each button is 170 wide,
  // which leaves a gap of 30.
  auto button = [&](const char* name, const char* caption, float x) {
    engine::Button* btn =
        ui::MakeButton(b, name, name, "UI/Button Wide", ui::kBottom, {x, 22}, {170, 70}, nullptr);
    // Relies on the button's Image sitting on the same object as the Button, since the result is
    // not checked for null.
    btn->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
    ui::MakeText(btn->gameObject(), "Caption", caption, 26, ui::kCenter, {0, 0}, {150, 50},
                 Color::White());
  };
  button("CancelButton", "Cancel", -100);
  button("OkButton", "OK", 100);
  return root;
}

void BuildTestScene(engine::Scene& s) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::Rgb(230, 240, 255);
  camera->SetAsMain();

  GameObject* canvas = ui::MakeCanvas(s, "TestCanvas", 0);
  ui::MakeText(canvas, "Title", "Test scene", 34, ui::kTop, {0, -20}, {600, 50}, kInk);
  auto* script = canvas->AddComponent<TestScript>();
  // The alert handlers outlive this function, so they hold a Ref and test it before each call; a
  // press does nothing once the script is gone.
  engine::Ref<TestScript> ref(script);
  // Made after the buttons below, so panels open above them.
  GameObject* overlays = canvas->CreateChild("Overlays");
  struct Entry {
    const char* name;
    std::function<void()> run;
  };
  // Returns a handler that opens the named panel under the overlays. Both pointers are copied into
  // it, so the name must outlive the button, as the template constants do.
  auto panel = [overlays](const char* name) {
    return [overlays, name] { PopupManager::ShowOverlay(name, overlays); };
  };
  // The order matters: the index decides each button's place in the grid, and the first entry is
  // also treated as the iOS one below.
  std::vector<Entry> entries = {
      {"IosAlert",
       [ref] {
         if (ref) ref->ShowIosAlert();
       }},
      {"AndroidTwoButtonAlert",
       [ref] {
         if (ref) ref->ShowAndroidTwoButtonAlert();
       }},
      {"AndroidThreeButtonAlert",
       [ref] {
         if (ref) ref->ShowAndroidThreeButtonAlert();
       }},
      {"AndroidListAlert",
       [ref] {
         if (ref) ref->ShowAndroidListAlert();
       }},
      {"Settings", panel(kSettingsPanelTemplate)},
      {"Rate", panel(kRatePanelTemplate)},
      {"Reset", panel(kResetPanelTemplate)},
      {"ParentsGate",
       [overlays] {
         // The cast gives null when no overlay came back or it is of another type, and then no
         // question is asked.
         auto* gate = dynamic_cast<ParentsGatePanel*>(
             PopupManager::ShowOverlay(kParentsGatePanelTemplate, overlays));
         if (gate)
           gate->Show([](bool ok) {
             engine::Log(std::string("Parents gate answer= ") + (ok ? "true" : "false"));
           });
       }},
      {"BirthYearGate",
       [overlays] {
         auto* gate = dynamic_cast<BirthYearGatePanel*>(
             PopupManager::ShowOverlay(kBirthYearGatePanelTemplate, overlays));
         if (gate)
           gate->Init([](bool ok) {
             engine::Log(std::string("Birth year gate answer= ") + (ok ? "true" : "false"));
           });
       }},
      {"Board", [] { QV::SceneSwitching::SceneSwitcher::LoadScene(kGamePlayScene); }},
  };
  // Each handler is copied into its button, so the table may go away when this function ends.
  for (size_t i = 0; i < entries.size(); ++i) {
    // Four columns, 200 apart. Entry 5, Rate, has 5 % 4 = 1, so x is -300 + 200 = -100.
    float x = -300 + 200.0f * static_cast<float>(i % 4);
    // The division is done on integers before the cast, which gives whole rows. Entry 5 has 5 / 4
    // = 1, so y is 120 - 110 = 10; the ten entries fill two rows and put two buttons in a third.
    float y = 120 - 110.0f * static_cast<float>(i / 4);
    engine::Button* b = ui::MakeButton(canvas, entries[i].name, entries[i].name, "UI/Button Wide",
                                       ui::kCenter, {x, y}, {190, 90}, entries[i].run);
    b->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::kSliced;
    ui::MakeText(b->gameObject(), "Caption", entries[i].name, 20, ui::kCenter, {0, 0}, {170, 60},
                 kInk);
    // Index 0 is the IosAlert entry, so anything inserted before it would take its place in this
    // list.
    if (i == 0) script->iOSObjects.push_back(b->gameObject());
  }
  // The overlays object had to exist before the buttons, because their handlers capture it.
  // Detaching it and attaching it again moves it behind them in the canvas's child order, so its
  // panels draw on top.
  overlays->SetParent(nullptr);
  overlays->SetParent(canvas);
  // Stretched only once it is back under the canvas, whose area it is meant to fill.
  overlays->AddComponent<engine::RectTransform>()->Stretch();
  AddTesterMenu(s.CreateObject("TesterMenu"));
}

}  // namespace

// Adds the tap sequence and the password actions to the host. The host must not be null, and each
// call adds new components.
void AddTesterMenu(GameObject* host) {
  auto* unlocker = host->AddComponent<CheatUnlocker>();
  // Six taps in all, and the order of the corners counts.
  unlocker->unlockSeq = {{ScreenSide::TopLeft, 2},
                         {ScreenSide::TopRight, 2},
                         {ScreenSide::BottomRight, 1},
                         {ScreenSide::BottomLeft, 1}};
  auto* cheats = host->AddComponent<AllInOneCheats>();
  // The actions are the scene's; which password runs each is the testers' setting.
  for (auto [action, run] : std::initializer_list<std::pair<const char*, void (*)()>>{
           {"ShowMediationTestSuite", &AllInOneCheats::ShowMediationTestSuite},
           {"ForceCrash", &AllInOneCheats::ForceCrash},
           {"ForceCrash2", &AllInOneCheats::ForceCrash2}}) {
    std::string password = TesterSettings::PasswordFor(action);
    // An action without a password is left out, so it cannot be started from the menu; with none
    // set, the list stays empty.
    if (!password.empty()) cheats->cheatsData.push_back({password, run});
  }
  // The components read their data when enabled: refresh now that it is set.
  cheats->SetEnabled(false);
  // Must stay after the loop: entries added later would not be read until the component is enabled
  // again.
  cheats->SetEnabled(true);
}

// Nothing is built here; both makers are passed as functions, so this has to run before the scene
// or the canvas is asked for by name.
void RegisterTesterScene() {
  engine::Resources::RegisterTemplate(CheatUnlocker::kPasswordCanvas, MakePasswordCanvas);
  engine::SceneManager::RegisterScene(kTestScene, BuildTestScene);
}

}  // namespace scenedata
