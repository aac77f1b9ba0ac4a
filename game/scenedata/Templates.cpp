/*
 * Builds ready-made game objects in code and registers them under template names. Each Make
 * function creates a detached root, adds its components and children, and hands ownership back
 * through a unique_ptr. RegisterTemplates passes those functions themselves to Resources, so
 * registering a name builds none of these objects. It has to run before anything asks for one of
 * the names.
 */
#include "game/scenedata/Templates.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/FilledPiece.h"
#include "game/scenedata/BoardLayout.h"
#include "game/scenedata/Layers.h"
#include "game/scenedata/UiBuild.h"
#include "game/state/Utils.h"
#include "game/ui/SaveNotice.h"

namespace scenedata {
namespace {

std::unique_ptr<engine::GameObject> MakeFilledPiece() {
  auto piece = engine::GameObject::CreateDetached("FilledPiece");
  piece->SetLayer(layers::kPieces);
  piece->AddComponent<engine::SpriteRenderer>();
  // The collider covers exactly one board cell, whatever size the picture has; no sprite is set on
  // the piece here.
  piece->AddComponent<engine::BoxCollider2D>()->size = {board::kCellSize, board::kCellSize};
  engine::GameObject* shadowObject = piece->CreateChild("Shadow");
  shadowObject->SetLayer(layers::kPieces);
  auto* shadow = shadowObject->AddComponent<engine::SpriteRenderer>();
  shadow->color = engine::Color::Rgb(30, 20, 60, 80);
  // The shadow starts switched off; the piece reaches it through the pointer stored below.
  shadow->SetEnabled(false);
  engine::GameObject* label = piece->CreateChild("Label");
  label->SetLayer(layers::kPieces);
  // Only the depth differs from the piece's own origin. The badge hangs under the label, so it
  // moves with this offset too.
  label->transform().SetLocalPosition({0, 0, FilledPiece::kLabelDepth});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->color = engine::Color::White();
  text->outlineColor = engine::Color::Rgb(40, 30, 90);
  // A soft dark wash behind the number, so it reads on any picture.
  engine::GameObject* badgeObject = label->CreateChild("Badge");
  badgeObject->SetLayer(layers::kPieces);
  auto* badge = badgeObject->AddComponent<engine::SpriteRenderer>();
  badge->sprite = engine::Resources::LoadSprite("UI/Label Badge");
  badge->color = engine::Color::Rgb(36, 24, 72, 190);
  // The label, badge and shadow must already exist here, because their pointers are copied
  // straight into the component.
  auto* filled = piece->AddComponent<FilledPiece>();
  filled->textMesh = text;
  filled->labelBadge = badge;
  filled->shadow = shadow;
  return piece;
}

std::unique_ptr<engine::GameObject> MakeSoundManager() {
  using engine::Resources;
  auto object = engine::GameObject::CreateDetached("SoundManager");
  object->AddComponent<ReadAloud>();  // first, so the sound manager's mute reaches its voice
  auto* m = object->AddComponent<SoundManager>();
  m->menuBackgroundClip = Resources::LoadClip("Music/menu", engine::ClipKind::kMusic);
  // A track that fails to load is skipped, so the list holds no null clips but may be shorter or
  // empty. If only game_2 is missing, it holds game_1 and then game_3.
  for (const char* track : {"Music/game_1", "Music/game_2", "Music/game_3"})
    if (auto clip = Resources::LoadClip(track, engine::ClipKind::kMusic))
      m->gameBackgroundClips.push_back(clip);
  // Unlike the game tracks, these clips are stored without a check.
  m->buttonTapClip = Resources::LoadClip("Sounds/button_tap");
  m->coinBonusClip = Resources::LoadClip("Sounds/coin_bonus");
  m->receiveMedalClip = Resources::LoadClip("Sounds/receive_medal");
  m->selectPuzzleClip = Resources::LoadClip("Sounds/select_puzzle");
  m->pickUpPieceClip = Resources::LoadClip("Sounds/pick_up_piece");
  m->returnPieceClip = Resources::LoadClip("Sounds/return_piece");
  m->placePieceClip = Resources::LoadClip("Sounds/place_piece");
  m->puzzleCompleteClip = Resources::LoadClip("Sounds/puzzle_complete");
  m->shuffleClip = Resources::LoadClip("Sounds/shuffle");
  m->spinPieceClip = Resources::LoadClip("Sounds/spin_piece");
  m->notSnappingPieceClip = Resources::LoadClip("Sounds/not_snapping_piece");
  m->turnHintClip = Resources::LoadClip("Sounds/turn_hint");
  return object;
}

// Above everything, small and quiet: it is meant for the grown-up, not the child.
std::unique_ptr<engine::GameObject> MakeSaveNotice() {
  auto canvas = ui::MakeTemplateCanvas(SaveNotice::kTemplate, 1000);
  canvas->AddComponent<SaveNotice>();
  engine::Image* strip = ui::MakeImage(canvas.get(), "Strip", "UI/White", ui::kBottom, {0, 24},
                                       {620, 34}, engine::Color{0.12f, 0.12f, 0.25f, 0.6f});
  // Touches pass through the strip to whatever lies beneath it.
  strip->raycastTarget = false;
  // Lets the plain white sprite stretch to the full 620 by 34.
  strip->preserveAspect = false;
  // The wording is looked up when the notice is built, not at registration. Centred, the 600 by 30
  // text box leaves 10 units of strip at each side and 2 above and below.
  ui::MakeText(strip->gameObject(), "Text", QV::Utils::GetLocalizedText(SaveNotice::kTerm), 17,
               ui::kCenter, {0, 0}, {600, 30}, engine::Color::White(), false);
  return canvas;
}

}  // namespace

void RegisterTemplates() {
  engine::Resources::RegisterTemplate(SaveNotice::kTemplate, MakeSaveNotice);
  engine::Resources::RegisterTemplate(kFilledPieceTemplate, MakeFilledPiece);
  engine::Resources::RegisterTemplate(kSoundManagerTemplate, MakeSoundManager);
  RegisterPanelTemplates();
}

}  // namespace scenedata
