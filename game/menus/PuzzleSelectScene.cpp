/*
 * Drives the gallery from loading to payout. Start sets up the pages with their buttons locked,
 * RestorePage jumps the scroller at the end of the frame, and the page event of that jump lets
 * OnPageChanged start CheckForLastPuzzleAward. That routine drops or pays the pending award,
 * through an animated panel where one can be made, and OnAwardPaid saves the result and unlocks
 * the buttons. Page numbers count from 1 here, while the scroller counts from 0. Event callbacks
 * check their reference to the scene first, so a late one does nothing.
 */
#include "game/menus/PuzzleSelectScene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/menus/AwardAnimPanel.h"
#include "game/menus/CoinsButton.h"
#include "game/menus/GalleryPanels.h"
#include "game/menus/PuzzleButtonsPlacer.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/services/GameServices.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/Utils.h"
#include "game/ui/Popup.h"
#include "game/ui/ResetPanel.h"

using QV::DifficultyLevel;
using QV::PuzzleAward;
using QV::Utils;

void PuzzleSelectScene::Awake() {
  engine::Ref<PuzzleSelectScene> self(this);
  onReset_ = ResetPanel::OnResetData().Subscribe([self] {
    if (self) self->UpdateOnReset();
  });
  onArtWanted_ = DynamicLinksHandler::OnArtWanted().Subscribe([self] {
    if (self) self->OfferArtForLink();
  });
}

void PuzzleSelectScene::OfferArtForLink() {
  // Takes the waiting board and empties the slot in one step, so a link offered through the event
  // is not offered again by Start, or the other way round.
  auto board = std::exchange(DynamicLinksHandler::waitingForArt(), std::nullopt);
  if (!board) return;
  engine::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  GalleryPanels::ShowMissingArtPanel(root, board->puzzle,
                                     [board = *board] { DynamicLinksHandler::OpenBoard(board); });
}

void PuzzleSelectScene::Start() {
  // Started here too when a run begins on the gallery; once per run either way.
  ServicesInitializer::Initialize([] {});
  auto [number, isDailyBonus] = Utils::GetLastSelectedPuzzle();
  // Worked out from the placers' positions in the list, before the loop below destroys any.
  selectedPageNumber_ = GetPageNumber(number, isDailyBonus);
  for (auto& placer : puzzleButtonsPlacers) {
    if (!placer) continue;
    if (placer->Init(medalsData))
      ++maxPages;
    else
      engine::Destroy(placer->gameObject());
  }
  SetButtonsInteractable(false);
  // Subscribed before RestorePage starts, because the page event of its jump is what sets off the
  // award check.
  if (auto* scroller = pageScroller.Get()) {
    engine::Ref<PuzzleSelectScene> self(this);
    onPage_ = scroller->onPageChanged.Subscribe([self](int page) {
      if (self) self->OnPageChanged(page);
    });
  }
  StartCoroutine(RestorePage());
  SoundManager::PlayMenuBackgroundMusic();
  OfferArtForLink();
}

// Page n is the placer at index n - 1. Both ends of its range belong to it, and the daily-bonus
// flag must match too: if the placer at index 4 covers 37 to 45, puzzle 45 is on page 5. A number
// without a placer falls back to page 1.
int PuzzleSelectScene::GetPageNumber(int puzzleNumber, bool isDailyBonus) const {
  for (size_t i = 0; i < puzzleButtonsPlacers.size(); ++i) {
    PuzzleButtonsPlacer* p = puzzleButtonsPlacers[i].Get();
    if (p && p->AreDailyBonusPuzzles() == isDailyBonus && puzzleNumber >= p->startingNumber &&
        puzzleNumber <= p->endingNumber)
      return static_cast<int>(i) + 1;
  }
  return 1;
}

// Entries whose placer is gone stay in the list as empty references, so size() would count too
// many.
int PuzzleSelectScene::ExistingPages() const {
  return static_cast<int>(std::count_if(puzzleButtonsPlacers.begin(), puzzleButtonsPlacers.end(),
                                        [](const auto& p) { return static_cast<bool>(p); }));
}

void PuzzleSelectScene::SetButtonsInteractable(bool interactable) {
  for (auto& placer : puzzleButtonsPlacers)
    if (placer) placer->SetInteractable(interactable);
}

void PuzzleSelectScene::SetPageNumber(int number) {
  if (numberText) numberText->text = std::to_string(number) + "/" + std::to_string(maxPages);
}

engine::Routine PuzzleSelectScene::RestorePage() {
  co_await engine::EndOfFrame{};
  // At least 1 even with no placers left, since std::clamp needs a lower bound not above the upper
  // one.
  int pages = std::max(1, ExistingPages());
  selectedPageNumber_ = std::clamp(selectedPageNumber_, 1, pages);
  SetPageNumber(selectedPageNumber_);
  // Back from a daily-bonus puzzle left unfinished: the page the gift was opened from.
  if (Utils::GetLastSelectedPuzzle().second && !Utils::GetPuzzleAward())
    selectedPageNumber_ = std::clamp(Utils::GetLastSelectedPage(), 1, pages);
  if (auto* scroller = pageScroller.Get()) scroller->JumpToScreen(selectedPageNumber_ - 1);
}

void PuzzleSelectScene::OnPageChanged(int pageIndex) {
  int page = pageIndex + 1;
  SetPageNumber(page);
  if (!isInitialJump) {
    selectedPageNumber_ = page;
    return;
  }
  // Until the opening jump lands, other pages only update the label. With page 4 wanted, index 2
  // gives page 3 and is ignored; index 3 gives page 4, starts the award check and clears
  // isInitialJump, so later events do not start it again.
  if (page != selectedPageNumber_) return;
  StartCoroutine(CheckForLastPuzzleAward());
  isInitialJump = false;
}

void PuzzleSelectScene::ChangePageButtonPressed() {
  SoundManager::PlayButtonPressSound();
}

void PuzzleSelectScene::OnSettingsPressed() {
  SoundManager::PlayButtonPressSound();
  GalleryPanels::ShowSettingsPanel(uiElementsParent.Get());
}

std::optional<PuzzleSelectScene::SpriteGroup> PuzzleSelectScene::GetMedalSprites(
    QV::GameMode mode, DifficultyLevel difficultyLevel) const {
  for (const MedalsData& row : medalsData)
    if (row.difficulty == difficultyLevel && row.mode == mode)
      return SpriteGroup{row.bigMedalSprite, row.medalSprite};
  return std::nullopt;
}

PuzzleSelectButton* PuzzleSelectScene::GetTargetButton(int puzzleNumber,
                                                       bool isDailyBonusPuzzle) const {
  for (auto& placer : puzzleButtonsPlacers) {
    if (!placer) continue;
    for (auto& child : placer->gameObject()->children()) {
      // A destroyed child can still be in the list; it must not be handed out as a target.
      if (child->IsDestroyed()) continue;
      auto* button = child->GetComponent<PuzzleSelectButton>();
      if (button && button->PuzzleNumber() == puzzleNumber &&
          button->IsDailyBonusPuzzle() == isDailyBonusPuzzle)
        return button;
    }
  }
  return nullptr;
}

engine::Routine PuzzleSelectScene::CheckForLastPuzzleAward() {
  co_await engine::WaitForSecondsRealtime{kAwardDelay};
  // Empty both when nothing is pending and when the stored text cannot be read; the raw string
  // below tells the two apart.
  std::optional<PuzzleAward> award = Utils::GetPuzzleAward();
  if (!award) {
    // A stored award that cannot be read would otherwise stay pending for ever.
    if (!engine::Prefs::GetString(Utils::kLastPuzzleAwardKey, "").empty()) {
      engine::Log("Pending award \"" + engine::Prefs::GetString(Utils::kLastPuzzleAwardKey, "") +
                  "\" is unreadable; cleared without payment");
      Utils::ClearLastPuzzleAward();
    }
    EndAnimationsAndEnableInteractability(false);
    co_return;
  }
  bool isDaily = award->puzzleType == PuzzleAward::PuzzleType::kDailyBonus;
  int last = isDaily ? Utils::totalDailyBonusPuzzles : Utils::totalPuzzles;
  if (award->puzzleNumber <= 0 || award->puzzleNumber > last) {
    engine::Log("Pending award for puzzle " + std::to_string(award->puzzleNumber) +
                " is out of range; cleared without payment");
    Utils::ClearLastPuzzleAward();
    EndAnimationsAndEnableInteractability(false);
    co_return;
  }
  SetButtonsInteractable(false);
  // True when this puzzle and mode are already complete at the award's difficulty or a harder one,
  // so no new medal is due. The loop covers the harder levels only and runs zero times for kHard;
  // the award's own level is tested after it.
  bool known = false;
  for (int d = static_cast<int>(award->difficulty) + 1;
       d <= static_cast<int>(DifficultyLevel::kHard); ++d)
    known = known || Utils::IsPuzzleComplete(award->puzzleNumber, award->gameMode,
                                             static_cast<DifficultyLevel>(d), isDaily);
  known = known ||
          Utils::IsPuzzleComplete(award->puzzleNumber, award->gameMode, award->difficulty, isDaily);
  std::optional<SpriteGroup> sprites = GetMedalSprites(award->gameMode, award->difficulty);
  if (known)
    ShowAwardAnimPanelExcludingBadge(*award);
  else if (sprites && sprites->bigSprite && sprites->smallSprite)
    ShowAwardAnimPanelIncludingBadge(*award, *sprites);
  else
    OnAwardPaid(*award, true, kAwardCoins);  // no medal picture: record it all the same
}

AwardAnimPanel* PuzzleSelectScene::MakeAwardAnimPanel() {
  // The counter starts from the saved balance, which does not yet include this award.
  shownCoins_ = Utils::GetCoins();
  engine::GameObject* made =
      engine::Resources::Instantiate(awardAnimPanelTemplate, uiElementsParent.Get());
  auto* panel = made ? made->GetComponent<AwardAnimPanel>() : nullptr;
  if (panel && coinsButton) return panel;
  if (made) engine::Destroy(made);
  return nullptr;
}

// Moves only the number on screen: with 120 saved, a landing of 10 shows 130, while the saved
// balance waits for OnAwardPaid.
void PuzzleSelectScene::OnCoinLanded(int coins) {
  shownCoins_ += coins;
  if (auto* c = coinsButton.Get()) c->UpdateCoins(shownCoins_);
}

void PuzzleSelectScene::ShowAwardAnimPanelExcludingBadge(const PuzzleAward& award) {
  AwardAnimPanel* panel = MakeAwardAnimPanel();
  if (!panel) {  // nothing to show it with: pay all the same, the buttons must come alive
    OnAwardPaid(award, false, kAwardCoins);
    return;
  }
  awardRunning_ = true;
  engine::Ref<PuzzleSelectScene> self(this);
  // The award is captured by copy, as the caller's routine can end long before the animation does.
  // If the scene goes away first, OnAwardPaid does not run and the award stays stored for a later
  // check.
  panel->Init(
      kAwardCoins, engine::RectTransform::Of(coinsButton->gameObject()),
      [self](int coins) {
        if (self) self->OnCoinLanded(coins);
      },
      [self, award](int coins) {
        if (self) self->OnAwardPaid(award, false, coins);
      });
}

void PuzzleSelectScene::ShowAwardAnimPanelIncludingBadge(const PuzzleAward& award,
                                                         const SpriteGroup& sprites) {
  AwardAnimPanel* panel = MakeAwardAnimPanel();
  if (!panel) {
    OnAwardPaid(award, true, kAwardCoins);
    return;
  }
  // Scale that brings the big medal to the width of the small one: 64 over 256 gives 0.25. A big
  // sprite of zero width keeps scale 1 instead of dividing by zero.
  float ratio = sprites.bigSprite->rect.w > 0
                    ? sprites.smallSprite->rect.w / sprites.bigSprite->rect.w
                    : 1.0f;
  bool isDaily = award.puzzleType == PuzzleAward::PuzzleType::kDailyBonus;
  awardRunning_ = true;
  engine::Ref<PuzzleSelectScene> self(this);
  panel->Init(
      kAwardCoins, sprites.bigSprite, GetTargetButton(award.puzzleNumber, isDaily),
      {ratio, ratio, 0}, engine::RectTransform::Of(coinsButton->gameObject()), award.gameMode,
      [self](int coins) {
        if (self) self->OnCoinLanded(coins);
      },
      [self, award](int coins) {
        if (self) self->OnAwardPaid(award, true, coins);
      });
}

// Books the award, whether or not a panel was shown. Without a new medal the completion record and
// the button stay as they are, but coins and the puzzle count still go up.
void PuzzleSelectScene::OnAwardPaid(const PuzzleAward& award, bool withMedal, int coins) {
  awardRunning_ = false;
  bool isDaily = award.puzzleType == PuzzleAward::PuzzleType::kDailyBonus;
  if (withMedal)
    Utils::CompletePuzzle(award.puzzleNumber, award.gameMode, award.difficulty, isDaily);
  Utils::ClearLastPuzzleAward();
  Utils::UpdateCoins(coins);
  if (withMedal)
    if (PuzzleSelectButton* button = GetTargetButton(award.puzzleNumber, isDaily))
      button->UpdateMedalsUI(award.puzzleNumber, medalsData, isDaily);
  GameServices::PostPuzzleComplete();
  // Must come before the unlocking call below, whose rating check reads this count.
  Utils::IncrementPuzzlesCompleted();
  EndAnimationsAndEnableInteractability(true);
}

void PuzzleSelectScene::EndAnimationsAndEnableInteractability(bool checkRating) {
  SetButtonsInteractable(true);
  if (checkRating) CheckRating();
}

void PuzzleSelectScene::CheckRating() {
  int completed = Utils::GetPuzzlesCompleted();
  // An exact match, not "at least": with the mark at 5, a count of 4 or 6 shows nothing. A count
  // of 0 is ruled out even if the mark is 0.
  if (completed != Utils::GetCompletedPuzzlesToShowRate() || completed < 1 || Utils::HasRated())
    return;
  GalleryPanels::ShowRatePanel(gameObject());
  Utils::UpdatePuzzleNumberToShowRate();
}

void PuzzleSelectScene::UpdateOnReset() {
  selectedPageNumber_ = 1;
  // The first 17 placers stay; index 17, which is page 18, and those after it are destroyed.
  // maxPages has to be set before SetPageNumber, which prints it.
  for (size_t i = kNormalPages; i < puzzleButtonsPlacers.size(); ++i)
    if (puzzleButtonsPlacers[i]) engine::Destroy(puzzleButtonsPlacers[i]->gameObject());
  maxPages = kNormalPages;
  SetPageNumber(1);
  if (auto* scroller = pageScroller.Get()) scroller->GoToScreen(0);
}

void PuzzleSelectScene::Update() {
  // With a popup already open the back key does nothing here, so the quit panel is not stacked on
  // top of it.
  if (engine::Input::GetKeyDown(engine::Key::kBack) && !PopupManager::IsAnyOpen()) {
    PopupManager::ShowOverlayForBackKey(gameQuitPanelTemplate, gameObject());
  }
}

void PuzzleSelectScene::DescribeFields(nlohmann::json& out) const {
  out["SelectedPageNumber"] = selectedPageNumber_;
  out["maxPages"] = maxPages;
  out["isInitialJump"] = isInitialJump;
  out["awardRunning"] = awardRunning_;
}
