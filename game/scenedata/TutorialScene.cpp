#include "game/scenedata/TutorialScene.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRig.h"
#include "game/audio/ReadAloud.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ProgressiveText.h"
#include "game/gameplay/ShakeDemo.h"
#include "game/gameplay/ShakeDetector.h"
#include "game/gameplay/SkeletonSkinChooser.h"
#include "game/gameplay/TapTutorial.h"
#include "game/gameplay/TutorialCharacterMouth.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/scenedata/Layers.h"
#include "game/scenedata/UiBuild.h"
#include "game/ui/LayoutHelpers.h"

using engine::Color;
using engine::GameObject;
using engine::Resources;

namespace scenedata {
namespace {

constexpr int kVeilOrder = 240;
constexpr int kHintOrder = 260;

GameObject* WorldSprite(GameObject* parent, const std::string& name, const std::string& path,
                        engine::Vector2 size, int order, int layer) {
  GameObject* o = parent->CreateChild(name);
  o->SetLayer(layer);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = Resources::LoadSprite(path);
  r->drawSize = size;
  r->sortingOrder = order;
  return o;
}

std::unique_ptr<GameObject> MakeTapTutorial() {
  auto root = GameObject::CreateDetached("TapTutorial");
  root->SetLayer(layers::kHint);
  auto* hint = root->AddComponent<TapTutorial>();
  // The rings and rays sit on the fingertip, which touches the piece just left of and above the
  // hand's centre.
  const engine::Vector2 tip{-0.62f, 0.85f};
  auto ring = [&](const char* name, const char* path, float size, int order) {
    GameObject* o = WorldSprite(root.get(), name, path, {size, size}, order, layers::kHint);
    o->transform().SetLocalPosition({tip.x, tip.y, 0});
    o->SetActive(false);
    return o;
  };
  hint->raysObj = ring("Rays", "UI/Rays", 1.6f, kHintOrder);
  hint->bigCircleObj = ring("BigCircle", "UI/Circle Big", 1.1f, kHintOrder + 1);
  hint->smallCircleObj = ring("SmallCircle", "UI/Circle Small", 0.55f, kHintOrder + 2);
  WorldSprite(root.get(), "Hand", "UI/Hand", {2.0f, 2.0f}, kHintOrder + 3, layers::kHint);
  return root;
}

// The friendly flower that talks the child through the first board; one skin per language.
engine::SpriteRig* MakeCharacter(GameObject* parent) {
  GameObject* o = ui::MakeRect(parent, "Character", ui::kTopLeft, {4, -2}, {150, 176});
  // Bones hang from the rig's centre. Small, in the strip above the board and right of its back
  // button, the flower hides neither while it talks.
  auto* rect = o->GetComponent<engine::RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  rect->SetAnchoredPosition({132, -44});
  o->transform().SetLocalScale({0.46f, 0.46f, 1});
  auto* rig = o->AddComponent<engine::SpriteRig>();
  using Sway = engine::SpriteRig::Sway;
  // Hierarchy order is drawing order: stem, leaves, head with its mouth, then the scarf on top.
  rig->AddBone("body", "", {0, -40}, 0, {1, 1}, Sway{0, 1, 2.4f, 0});
  rig->AddSlot("body", "body", {70, 92});
  rig->AddBone("leafL", "body", {-36, -6}, 0, {1, 1}, Sway{12, 0, 1.2f, 0});
  rig->AddSlot("leafL", "leafL", {62, 40});
  rig->AddBone("leafR", "body", {36, -6}, 0, {1, 1}, Sway{12, 0, 1.2f, 0.5f});
  rig->AddSlot("leafR", "leafR", {62, 40});
  rig->AddBone("head", "body", {0, 66}, 0, {1, 1}, Sway{0, 2, 2.4f, 0.25f});
  rig->AddSlot("head", "head", {132, 132});
  rig->AddBone("mouth", "head", {0, -22});
  rig->AddSlot("mouth", "mouth", {34, 22});
  rig->AddSlot("scarf", "body", {84, 32})->rectTransform().SetAnchoredPosition({0, 12});
  auto sprite = [](const std::string& name) { return Resources::LoadSprite("Character/" + name); };
  for (const char* skin : {"English", "Spanish", "French", "German", "Portuguese"}) {
    std::string s = skin;
    rig->AddSkin(s + " Title", {{"leafL", sprite("Leaf Left")},
                                {"leafR", sprite("Leaf Right")},
                                {"body", sprite("Body")},
                                {"scarf", sprite("Scarf " + s)},
                                {"head", sprite("Head " + s)},
                                {"mouth", sprite("Mouth")}});
  }
  auto* chooser = o->AddComponent<SkeletonSkinChooser>();
  // The skins carry the English names of the languages.
  chooser->languageReplaceData = {{"Español", "Spanish"},
                                  {"Français", "French"},
                                  {"Deutsch", "German"},
                                  {"Português", "Portuguese"}};
  return rig;
}

std::vector<engine::AudioClipPtr> TutorialVoices() {
  std::string code = ReadAloud::VoiceCode(engine::Localization::CurrentLanguage());
  std::vector<engine::AudioClipPtr> clips;
  for (int n = 1; n <= TutorialPanel::maxTutorials; ++n)
    clips.push_back(
        Resources::LoadClip("Voices/" + code + "/" + code + "_tutorial_" + std::to_string(n),
                            engine::ClipKind::kVoice));
  return clips;
}

}  // namespace

void BuildTutorial(engine::Scene& scene, GameController& gc) {
  GameObject* veil = scene.CreateObject("TutorialVeil");
  auto* dim = veil->AddComponent<engine::SpriteRenderer>();
  dim->drawSize = {16.2f, 9.2f};  // fitted to the view by the board's screen fit
  dim->color = Color::Rgb(20, 10, 50, 150);
  dim->sortingOrder = kVeilOrder;
  veil->SetActive(false);

  GameObject* canvas = ui::MakeCanvas(scene, "TutorialCanvas", canvasorder::kTutorial);
  GameObject* panelObject = ui::MakeStretch(canvas, "TutorialPanel");
  // Catches every touch while the tutorial talks, so the board waits for the next button.
  ui::MakeStretch(panelObject, "Blocker")->AddComponent<engine::Image>()->color = {0, 0, 0, 0};

  engine::SpriteRig* character = MakeCharacter(panelObject);
  auto* mouth = character->Bone("mouth")->AddComponent<TutorialCharacterMouth>();
  mouth->speakingClips = TutorialVoices();

  engine::Image* bubble = ui::MakeImage(panelObject, "SpeechBubble", "UI/Speech Bubble",
                                        ui::kTopLeft, {170, -4}, {606, 80});
  bubble->type = engine::Image::Type::kSliced;
  bubble->preserveAspect = false;
  bubble->raycastTarget = false;
  engine::Text* text = ui::MakeText(bubble->gameObject(), "TutorialText", "", 27, ui::kCenter,
                                    {8, 0}, {560, 72}, Color::Rgb(60, 40, 110));
  text->raycastTarget = false;
  text->wrap = true;  // two lines at a readable size rather than one shrunk line
  auto* progressive = text->gameObject()->AddComponent<ProgressiveText>();

  auto* panel = panelObject->AddComponent<TutorialPanel>();
  engine::Ref<TutorialPanel> ref(panel);
  // Left of the palette, which stays usable while the flower talks.
  engine::Button* next =
      ui::MakeButton(panelObject, "NextButton", "OnNextPressed", "UI/Button Round", ui::kTopRight,
                     {-96, -4}, {82, 82}, [ref] {
                       if (ref) ref->OnNextPressed();
                     });
  ui::AddIcon(next, "UI/Icon Next");
  next->gameObject()->AddComponent<ScaleInOut>()->targetScale = 1.08f;

  panel->tutorialText = progressive;
  panel->characterMouth = mouth;
  panel->veil = veil;
  engine::Ref<GameController> g(&gc);
  auto step = [g](void (GameController::*op)(bool), bool on) {
    return [g, op, on] {
      if (g) (g.Get()->*op)(on);
    };
  };
  // One highlight per step, in the order the texts talk about them.
  for (auto op :
       {&GameController::HighlightEmptyPieces, &GameController::HighlightAnswerPieces,
        &GameController::HighlightRotationTutorial, &GameController::HighlightMovePieceTutorial,
        &GameController::HighlightFixedPieceForTutorial}) {
    int number = static_cast<int>(panel->highlightData.size()) + 1;
    panel->highlightData.push_back({number, step(op, true), step(op, false)});
  }
  // Loose pieces are laid out clear of the talking flower, its bubble and the next button, so
  // the panel already shows when the board is dealt; once it hides, pieces may go there again.
  for (GameObject* o : {character->gameObject(), bubble->gameObject(), next->gameObject()})
    gc.keepClearOf.push_back(o->GetComponent<engine::RectTransform>());
  panelObject->SetActive(TutorialPanel::canPlayTutorial());

  engine::Image* phone =
      ui::MakeImage(canvas, "ShakeDemo", "UI/Shake Phone", ui::kCenter, {0, 20}, {230, 230});
  phone->raycastTarget = false;
  auto* demo = phone->gameObject()->AddComponent<ShakeDemo>();
  phone->gameObject()->SetActive(false);

  GameObject* detector = scene.CreateObject("ShakeDetector");
  gc.shakeDetector = detector->AddComponent<ShakeDetector>();
  gc.shakeDemo = demo;
  gc.tutorialPanel = panel;
  gc.tutorial.tapTutorialTemplate = kTapTutorialTemplate;
  gc.tutorial.highlightTutorialMask |= engine::LayerMaskOf(layers::kHint);
}

void RegisterTutorialTemplates() {
  Resources::RegisterTemplate(kTapTutorialTemplate, MakeTapTutorial);
}

}  // namespace scenedata
