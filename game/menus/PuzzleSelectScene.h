#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/menus/MedalsData.h"
#include "game/state/GameTypes.h"

namespace engine {
class GameObject;
class PagedScrollView;
class Text;
}  // namespace engine
class AwardAnimPanel;
class CoinsButton;
class PuzzleButtonsPlacer;
class PuzzleSelectButton;

// The home screen: pages of puzzle buttons, the page the child was on, and the payout of a
// finished puzzle (coins into the counter, a medal onto the button for a new result), then
// perhaps the rating prompt. No button reacts until that is over.
class PuzzleSelectScene : public engine::Component {
  ENGINE_COMPONENT(PuzzleSelectScene)
 public:
  struct SpriteGroup {
    engine::SpritePtr bigSprite;
    engine::SpritePtr smallSprite;
  };
  static constexpr int kNormalPages = 17;
  static constexpr int kAwardCoins = 50;
  static constexpr float kAwardDelay = 0.25f;

  MedalsTable medalsData;
  engine::Ref<CoinsButton> coinsButton;
  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::GameObject> uiElementsParent;
  std::vector<engine::Ref<PuzzleButtonsPlacer>> puzzleButtonsPlacers;
  engine::Ref<engine::PagedScrollView> pageScroller;
  bool isInitialJump = true;
  std::string awardAnimPanelTemplate;
  std::string gameQuitPanelTemplate;
  int maxPages = 0;

  int SelectedPageNumber() const { return selectedPageNumber_; }
  void SetSelectedPageNumber(int page) { selectedPageNumber_ = page; }

  int GetPageNumber(int puzzleNumber, bool isDailyBonus) const;
  void SetButtonsInteractable(bool interactable);
  void SetPageNumber(int number);
  void OnPageChanged(int pageIndex);
  void ChangePageButtonPressed();
  void OnSettingsPressed();
  std::optional<SpriteGroup> GetMedalSprites(QV::GameMode mode,
                                             QV::DifficultyLevel difficultyLevel) const;
  PuzzleSelectButton* GetTargetButton(int puzzleNumber, bool isDailyBonusPuzzle) const;
  void UpdateOnReset();

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine RestorePage();
  engine::Routine CheckForLastPuzzleAward();
  // A copy of the award panel template; nothing without the template or the counter.
  AwardAnimPanel* MakeAwardAnimPanel();
  void OnCoinLanded(int coins);
  void ShowAwardAnimPanelExcludingBadge(const QV::PuzzleAward& award);
  void ShowAwardAnimPanelIncludingBadge(const QV::PuzzleAward& award, const SpriteGroup& sprites);
  void OnAwardPaid(const QV::PuzzleAward& award, bool withMedal, int coins);
  void EndAnimationsAndEnableInteractability(bool checkRating);
  void CheckRating();
  int ExistingPages() const;
  // A link asked for a board whose pictures are missing: offer them, then open that board.
  void OfferArtForLink();

  int selectedPageNumber_ = 1;
  int shownCoins_ = 0;
  bool awardRunning_ = false;
  engine::Subscription onReset_, onPage_, onArtWanted_;
};
