/*
 * Runs one puzzle tile of the gallery. Init ties it to a number, sets its medals and picture and
 * listens to its button. A press passes the lock checks, then the check for the art: if that is
 * missing, the download panel opens with a callback that runs the same check again. Once the art
 * is there, the choice goes into the round and the operation menu loads. A data reset only checks
 * the lock again.
 */
#include "game/menus/PuzzleSelectButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSpace.h"
#include "game/audio/SoundManager.h"
#include "game/content/AtlasImageLoader.h"
#include "game/content/PuzzleArt.h"
#include "game/menus/GalleryPanels.h"
#include "game/menus/LockedNudge.h"
#include "game/menus/MedalUI.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"

using QV::GameMode;
using QV::Utils;

void PuzzleSelectButton::Awake() {
  engine::Ref<PuzzleSelectButton> self(this);
  onReset_ = ResetPanel::OnResetData().Subscribe([self] {
    if (self) self->UpdateState();
  });
}

void PuzzleSelectButton::Init(int puzzleNumber, const MedalsTable& medalsData,
                              bool isDailyBonusPuzzle) {
  isDailyBonusPuzzle_ = isDailyBonusPuzzle;
  puzzleNumber_ = puzzleNumber;
  UpdateMedalsUI(puzzleNumber, medalsData, isDailyBonusPuzzle);
  // A locked tile shows the lock (UpdateState), so its icon is not looked up: that would decode
  // its whole sheet for nothing.
  if (auto* image = gameObject()->GetComponent<engine::Image>();
      image && atlasImageLoader && Utils::IsPuzzleUnlocked(puzzleNumber, isDailyBonusPuzzle))
    image->sprite = atlasImageLoader->GetSprite("Puzzle Icon " + std::to_string(puzzleNumber),
                                                isDailyBonusPuzzle);
  // Switched on before UpdateState, which only ever switches it off; the other way round, a locked
  // tile would end up with it on.
  Interactable = true;
  UpdateState();
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<PuzzleSelectButton> self(this);
    onClick_ = button->onClick.Subscribe([self] {
      if (self) self->OnPressed();
    });
    // A refused press shakes the tile only if the puzzle is locked, not when the button is off for
    // another reason. The lock is asked for at the press, not remembered from Init.
    onRefused_ = button->onRefused.Subscribe([self] {
      if (self && !Utils::IsPuzzleUnlocked(self->puzzleNumber_, self->isDailyBonusPuzzle_))
        LockedNudge::Play(self->gameObject(), self->lockedShake_);
    });
  }
}

// Works one way: an unlocked puzzle returns at once with its picture and flags untouched, and a
// locked one gets the lock picture and both flags off.
void PuzzleSelectButton::UpdateState() {
  if (Utils::IsPuzzleUnlocked(puzzleNumber_, isDailyBonusPuzzle_)) return;
  if (auto* image = gameObject()->GetComponent<engine::Image>())
    image->sprite = lockedDailyBonusPuzzleSprite;
  Interactable = false;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = false;
}

// Can be null even for a known mode, when that slot is not set, so callers have to test the
// result.
MedalUI* PuzzleSelectButton::MedalSlot(GameMode mode) const {
  switch (mode) {
    case GameMode::kAddition:
      return additionMedal.Get();
    case GameMode::kSubtraction:
      return subtractionMedal.Get();
    case GameMode::kMultiplication:
      return multiplicationMedal.Get();
    case GameMode::kDivision:
      return divisionMedal.Get();
  }
  return nullptr;
}

// A locked puzzle has all its slots hidden without its results being looked up.
void PuzzleSelectButton::UpdateMedalsUI(int puzzleNumber, const MedalsTable& medalsData,
                                        bool isDailyBonusPuzzle) {
  bool locked = !Utils::IsPuzzleUnlocked(puzzleNumber, isDailyBonusPuzzle);
  for (GameMode mode : {GameMode::kAddition, GameMode::kSubtraction, GameMode::kMultiplication,
                        GameMode::kDivision}) {
    MedalUI* slot = MedalSlot(mode);
    if (!slot) continue;
    if (locked)
      slot->Hide();
    else
      slot->UpdateMedal(puzzleNumber, mode, medalsData, isDailyBonusPuzzle);
  }
}

void PuzzleSelectButton::GetMedalPos(GameMode mode, std::function<void(engine::Vector3)> Callback) {
  StartCoroutine(ReportMedalPos(MedalSlot(mode), std::move(Callback)));
}

// The slot and callback are taken by value because the coroutine runs on after its caller has
// returned. Waiting for the end of the frame lets moves made earlier in it count. The slot is
// tested after the wait, and without one the tile's own position is reported.
engine::Routine PuzzleSelectButton::ReportMedalPos(engine::Ref<MedalUI> slot,
                                                   std::function<void(engine::Vector3)> callback) {
  co_await engine::EndOfFrame{};
  engine::Vector3 at =
      slot ? engine::UiWorldPosition(slot->gameObject()) : engine::UiWorldPosition(gameObject());
  if (callback) callback(at);
}

bool PuzzleSelectButton::IsPuzzleAvailable(int puzzleNumber) const {
  // Daily puzzles count as available without PuzzleArt being asked.
  return isDailyBonusPuzzle_ || PuzzleArt::IsAvailable(puzzleNumber);
}

void PuzzleSelectButton::OnPressed() {
  // Both checks are needed: the page's SetInteractable can switch this flag off on an unlocked
  // tile, and also on for a locked one.
  if (!Interactable) return;
  if (Utils::IsPuzzleUnlocked(puzzleNumber_, isDailyBonusPuzzle_))
    CheckForPuzzleAvailability(puzzleNumber_);
}

void PuzzleSelectButton::CheckForPuzzleAvailability(int puzzleNumber) {
  SoundManager::PlayButtonPressSound();
  if (!IsPuzzleAvailable(puzzleNumber)) {
    // Climbs to the topmost object, so the panel opens under the root and not inside the tile.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::Ref<PuzzleSelectButton> self(this);
    // Goes through the whole check again, so the panel opens once more if the picture is still
    // missing. If the tile is gone by then, nothing happens.
    GalleryPanels::ShowMissingArtPanel(root, puzzleNumber, [self, puzzleNumber] {
      if (self) self->CheckForPuzzleAvailability(puzzleNumber);  // the puzzle that asked
    });
    return;
  }
  // Starts from a copy of the active round, so fields not set here keep their values. An ordinary
  // puzzle has to clear `daily`: after daily puzzle 3, choosing puzzle 5 gives daily -1 and puzzle
  // 5.
  QV::Round round = QV::ActiveRound();
  if (isDailyBonusPuzzle_) {
    round.daily = puzzleNumber;
  } else {
    round.daily = -1;
    round.puzzle = puzzleNumber;
  }
  Utils::SetLastSelectedPuzzle(puzzleNumber, isDailyBonusPuzzle_);
  SceneSwitcher::LoadScene(SceneSwitcher::problemSelectScene, round);
}

void PuzzleSelectButton::DescribeFields(nlohmann::json& out) const {
  out["PuzzleNumber"] = puzzleNumber_;
  out["IsDailyBonusPuzzle"] = isDailyBonusPuzzle_;
  out["Interactable"] = Interactable;
  // Always four entries, in the order addition, subtraction, multiplication, division; a slot that
  // is not set reads false.
  nlohmann::json medals = nlohmann::json::array();
  for (GameMode mode : {GameMode::kAddition, GameMode::kSubtraction, GameMode::kMultiplication,
                        GameMode::kDivision}) {
    MedalUI* slot = MedalSlot(mode);
    medals.push_back(slot && slot->IsShown());
  }
  out["medals"] = medals;
}
