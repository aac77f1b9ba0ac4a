/*
 * Follows the gallery from a stored result to its payment, and checks its pages, tiles, menu bar
 * and reset. Tests write progress or an award through Utils or Prefs, load the scene and let
 * simulated time pass. An award blocks the tiles while AwardAnimPanel flies the coins and, for a
 * new or better result, lands a medal; the saved coins and the stored award change only at the
 * end. Elapsed seconds are therefore part of what is tested, and a change to the animation's
 * timing moves the moments at which these checks hold.
 */
#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/AwardAnimPanel.h"
#include "game/menus/CoinsButton.h"
#include "game/menus/MedalUI.h"
#include "game/menus/MoveableMenuBar.h"
#include "game/menus/PuzzleButtonsPlacer.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResetPanel.h"
#include "tests/game/menus/GalleryFixture.h"

using QV::DifficultyLevel;
using QV::GameMode;
using QV::Utils;

namespace testsupport {
namespace {

using Prefs = engine::Prefs;

// Needs a loaded gallery, as the scene pointer is used unchecked. The result is null for a tile
// that does not exist, such as a daily one before any gift is won.
PuzzleSelectButton* Button(int number, bool daily = false) {
  return engine::SceneManager::FindObjectOfType<PuzzleSelectScene>()->GetTargetButton(number,
                                                                                      daily);
}

// Reads the tile's own Interactable flag, which is separate from the interactable of its
// engine::Button. One live tile is enough for true.
bool AnyButtonLive() {
  for (auto* b : engine::SceneManager::FindObjectsOfType<PuzzleSelectButton>())
    if (b->Interactable) return true;
  return false;
}

TEST_F(GalleryTest, AFreshInstallOpensOnTheFirstOfSeventeenPagesWithNothingToPay) {
  OpenGallery();
  EXPECT_EQ(PageText(), "1/17");
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(AnyButtonLive());  // until the award check has run
  Seconds(0.3f);
  EXPECT_TRUE(AnyButtonLive());
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<AwardAnimPanel>());
  EXPECT_EQ(Gallery()->pageScroller->PageCount(), 17);
  // The first, a middle and the last tile: 17 pages of six make 102. Number 30 has no downloaded
  // picture and must still show a sprite.
  for (int n : {1, 30, 102}) {
    ASSERT_TRUE(Button(n)) << n;
    EXPECT_TRUE(Button(n)->gameObject()->GetComponent<engine::Image>()->sprite) << n;
  }
  EXPECT_FALSE(Button(1, true));  // no daily-bonus page before the first gift is won
  EXPECT_EQ(Utils::GetPuzzlesCompleted(), 0);
}

TEST_F(GalleryTest, AFirstResultPaysFiftyCoinsOneByOneThenLandsTheMedal) {
  Utils::UpdateCoins(200);
  // Sets the page to open at: puzzle 14 falls among 13 to 18, the third group of six.
  Utils::SetLastSelectedPuzzle(14, false);  // as its button did
  Utils::SetLastPuzzleAward(14, GameMode::kMultiplication, DifficultyLevel::kHard,
                            QV::PuzzleAward::PuzzleType::kNormal);
  OpenGallery();
  EXPECT_EQ(PageText(), "3/17");  // puzzles 13-18
  Seconds(2.5f);
  auto* panel = engine::SceneManager::FindObjectOfType<AwardAnimPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->coinsText->text, "+50");
  auto* counter = Find<CoinsButton>("CoinsButton");
  // 2.5 s in, the counter is somewhere between the old 200 and the final 250. It is only a
  // display; the stored sum must not follow it.
  int shown = std::stoi(counter->coinsText->text);
  EXPECT_GT(shown, 200);
  EXPECT_LT(shown, 250);
  EXPECT_EQ(Utils::GetCoins(), 200);  // nothing saved while the coins fly
  EXPECT_FALSE(AnyButtonLive());
  Seconds(1.5f);
  nlohmann::json fields;
  // The panel reports its inner counts as JSON fields, which lets the test tell launched coins
  // from landed ones.
  panel->DescribeFields(fields);
  EXPECT_EQ(fields["coinsLaunched"], 50);
  EXPECT_EQ(fields["coinsLanded"], 50);
  EXPECT_EQ(counter->coinsText->text, "250");
  // All coins have landed and the counter reads 250, yet the store still holds 200, because the
  // medal is still to come.
  EXPECT_EQ(Utils::GetCoins(), 200);
  EXPECT_FALSE(Button(14)->MedalSlot(GameMode::kMultiplication)->IsShown());
  Seconds(4);
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<AwardAnimPanel>());
  // By now payment, completion and the removal of the award have all been saved. Saving the coins
  // but keeping the award would pay it again at the next opening.
  EXPECT_EQ(Utils::GetCoins(), 250);
  EXPECT_TRUE(
      Utils::IsPuzzleComplete(14, GameMode::kMultiplication, DifficultyLevel::kHard, false));
  EXPECT_FALSE(Utils::GetPuzzleAward());
  EXPECT_EQ(Utils::GetPuzzlesCompleted(), 1);
  EXPECT_TRUE(Button(14)->MedalSlot(GameMode::kMultiplication)->IsShown());
  EXPECT_TRUE(AnyButtonLive());
  auto sounds = engine::Mixer::TakePlayed();
  auto played = [&](const char* clip) {
    return std::count_if(sounds.begin(), sounds.end(), [&](auto& s) { return s.clip == clip; });
  };
  // Fifty coins share a single sound.
  EXPECT_EQ(played("coin_bonus"), 1);
  EXPECT_EQ(played("receive_medal"), 1);
}

// One coin every 0.05 s is one every three frames at 60 a second, however long the game has run.
TEST_F(GalleryTest, TheFiftyCoinsStreamInTheSameFramesAtAnyGameTime) {
  // 0.05 s is exactly three frames, so a tiny rounding error in the running time could push a coin
  // to a neighbouring frame. Such errors grow with the size of the time value, hence starts of up
  // to three hours.
  for (double start : {0.0, 5.0, 10.0, 20.0, 3600.0, 10800.0}) {
    SCOPED_TRACE(start);
    engine::Time::time() = start;
    // Progress is kept between the passes, so from the second one on this result is already held
    // and pays coins without a medal. The coin stream must be the same either way.
    Utils::SetLastPuzzleAward(14, GameMode::kMultiplication, DifficultyLevel::kHard,
                              QV::PuzzleAward::PuzzleType::kNormal);
    OpenGallery();
    auto launched = [] {
      auto* panel = engine::SceneManager::FindObjectOfType<AwardAnimPanel>();
      // -1 means that no panel exists yet, which the first loop below treats like a panel that has
      // launched nothing.
      if (!panel) return -1;
      nlohmann::json fields;
      panel->DescribeFields(fields);
      return fields["coinsLaunched"].get<int>();
    };
    // The limit of 600 frames, ten seconds, keeps a stream that never starts from hanging the
    // test.
    int frames = 0;
    while (launched() < 1 && frames++ < 600) Frames(1);
    int flight = 0;
    while (launched() < 50 && flight++ < 600) Frames(1);
    // Counting begins in the frame that shows the first coin, so 49 gaps of three frames remain:
    // 147. A stalled stream would end the loop at 601 and fail here.
    EXPECT_EQ(flight, 49 * 3);
    Seconds(4);
    EXPECT_FALSE(Utils::GetPuzzleAward());
  }
}

TEST_F(GalleryTest, AResultAlreadyHeldOrBeatenPaysCoinsWithoutAMedal) {
  struct Case {
    const char* what;
    DifficultyLevel done, award;
  };
  for (Case c : {Case{"same level again", DifficultyLevel::kMedium, DifficultyLevel::kMedium},
                 Case{"easy after hard", DifficultyLevel::kHard, DifficultyLevel::kEasy}}) {
    SCOPED_TRACE(c.what);
    // Both cases use puzzle 14, so the first one's progress has to go before the second begins.
    Prefs::DeleteAll();
    Utils::CompletePuzzle(14, GameMode::kMultiplication, c.done, false);
    Utils::SetLastPuzzleAward(14, GameMode::kMultiplication, c.award,
                              QV::PuzzleAward::PuzzleType::kNormal);
    OpenGallery();
    // After 4 s nothing is saved yet; by 6 s the award is paid, with no medal to wait for.
    Seconds(4);
    EXPECT_EQ(Utils::GetCoins(), 0);
    Seconds(2);
    EXPECT_EQ(Utils::GetCoins(), 50);
    EXPECT_FALSE(Utils::GetPuzzleAward());
    // The right side is false in both cases, so easy must not be recorded. In the second case,
    // that means an easy result after a hard one leaves no trace in the progress.
    EXPECT_EQ(Utils::IsPuzzleComplete(14, GameMode::kMultiplication, DifficultyLevel::kEasy, false),
              c.done == DifficultyLevel::kEasy);
    // The one completion comes from CompletePuzzle above; the repeated result must not raise it to
    // 2.
    EXPECT_EQ(Utils::GetPuzzlesCompleted(), 1);
  }
}

TEST_F(GalleryTest, LeavingDuringTheCoinFlightPaysNothingAndTheAwardComesBackInFull) {
  Utils::SetLastPuzzleAward(5, GameMode::kAddition, DifficultyLevel::kEasy,
                            QV::PuzzleAward::PuzzleType::kNormal);
  OpenGallery();
  // 2.5 s falls in the middle of the coin flight, with the panel present and nothing saved.
  Seconds(2.5f);
  ASSERT_TRUE(engine::SceneManager::FindObjectOfType<AwardAnimPanel>());
  LoadNow("ProblemSelectScene");  // as good as quitting: the gallery and its panel are gone
  Frames(2);
  EXPECT_EQ(Utils::GetCoins(), 0);
  EXPECT_TRUE(Utils::GetPuzzleAward());
  OpenGallery();
  Seconds(9);
  // The full 50 arrive on the second visit, whatever number of coins had flown on the first.
  EXPECT_EQ(Utils::GetCoins(), 50);
  EXPECT_FALSE(Utils::GetPuzzleAward());
  OpenGallery();
  Seconds(9);
  EXPECT_EQ(Utils::GetCoins(), 50);  // never twice
}

TEST_F(GalleryTest, AnAwardThatCannotBePaidIsClearedWithOneLineAndTheButtonsComeAlive) {
  // Each entry spoils the stored award in its own way: 103 is past the last of the 102 puzzles, 0
  // is before the first, and x_y holds no numbers. An entry left in the store would come up again
  // at each opening.
  for (const char* stored : {"103_0_0", "101_1_1_kDailyBonus", "0_0_0", "7_9_0", "7_0_5", "x_y"}) {
    SCOPED_TRACE(stored);
    Prefs::SetString(Utils::kLastPuzzleAwardKey, stored);
    OpenGallery();
    // Drops the lines written while loading, so that the count below covers the award check that
    // follows.
    engine::TakeLogLines();
    Seconds(1);
    auto lines = engine::TakeLogLines();
    // Exactly one line: none would hide the loss, and more would mean that the same award was
    // handled repeatedly.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("cleared without payment") != l.npos; }),
              1);
    EXPECT_FALSE(Prefs::HasKey(Utils::kLastPuzzleAwardKey));
    EXPECT_EQ(Utils::GetCoins(), 0);
    EXPECT_TRUE(AnyButtonLive());
  }
}

TEST_F(GalleryTest, TheRatingPromptComesAfterTheFifthAndTheFifteenthAward) {
  // Writes the count directly instead of playing that many puzzles: 4 makes the coming award the
  // fifth. The result is the number of rating prompts open once the award is over.
  auto award = [&](int completedBefore) {
    Prefs::SetInt(Utils::kCompletedPuzzlesKey, completedBefore);
    Utils::SetLastPuzzleAward(1, GameMode::kAddition, DifficultyLevel::kEasy,
                              QV::PuzzleAward::PuzzleType::kNormal);
    OpenGallery();
    Seconds(9);
    return engine::SceneManager::FindObjectsOfType<RatePanel>().size();
  };
  EXPECT_EQ(award(3), 0u);
  EXPECT_EQ(award(4), 1u);
  // Showing the prompt moves the next threshold on by ten, from 5 to 15 and later to 25, so the
  // sixth award brings none.
  EXPECT_EQ(Utils::GetCompletedPuzzlesToShowRate(), 15);
  EXPECT_EQ(award(5), 0u);
  EXPECT_EQ(award(14), 1u);
  EXPECT_EQ(Utils::GetCompletedPuzzlesToShowRate(), 25);
  Utils::SaveRatedApp();
  // The 25th award would reach the threshold, but a saved rating ends the prompts.
  EXPECT_EQ(award(24), 0u);
}

TEST_F(GalleryTest, ADataResetTakesAwayTheDailyBonusPagesAndTheMedals) {
  Utils::UnlockPuzzle(1, true);
  Utils::CompletePuzzle(2, GameMode::kAddition, DifficultyLevel::kEasy, false);
  Utils::CompletePuzzle(2, GameMode::kAddition, DifficultyLevel::kHard, false);
  OpenGallery();
  Seconds(0.5f);
  // Seventeen normal pages and one for the daily puzzles.
  EXPECT_EQ(PageText(), "1/18");
  MedalUI* slot = Button(2)->MedalSlot(GameMode::kAddition);
  EXPECT_TRUE(slot->IsShown());  // the best result of the operation
  // Easy and hard are both done for addition, and the slot shows the higher of the two.
  EXPECT_EQ(slot->gameObject()->GetComponent<engine::Image>()->sprite->name, "Medal Addition Hard");
  EXPECT_FALSE(Button(2)->MedalSlot(GameMode::kSubtraction)->IsShown());
  ASSERT_TRUE(Button(1, true));
  auto reacts = [](PuzzleSelectButton* b) {
    return b->gameObject()->GetComponent<engine::Button>()->interactable;
  };
  EXPECT_TRUE(reacts(Button(1, true)));
  EXPECT_FALSE(reacts(Button(2, true)));  // not won yet: locked for good
  EXPECT_EQ(Button(2, true)->gameObject()->GetComponent<engine::Image>()->sprite->name,
            "Daily Bonus Locked");
  Utils::ClearAllData();
  ResetPanel::OnResetData().Invoke();
  // The gallery stays loaded, so its page count, position and medals must all follow from the
  // event.
  Seconds(1.5f);
  EXPECT_EQ(PageText(), "1/17");
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(Gallery()->pageScroller->PageCount(), 17);
  EXPECT_FALSE(Button(1, true));
  // The tile is looked up again instead of reusing slot, so the check does not depend on the old
  // tile having survived the reset.
  EXPECT_FALSE(Button(2)->MedalSlot(GameMode::kAddition)->IsShown());
}

TEST_F(GalleryTest, AnUnfinishedDailyBonusPuzzleReturnsToThePageTheGiftWasOpenedFrom) {
  Utils::UnlockPuzzle(1, true);
  // Daily puzzle 2 is selected but not unlocked, so the saved page decides where the gallery
  // opens.
  Utils::SetLastSelectedPuzzle(2, true);
  Utils::setLastSelectedPage(5);
  OpenGallery();
  Seconds(0.5f);
  EXPECT_EQ(PageText(), "5/18");
  // The saved page and the text count from 1, while CurrentPage counts from 0: page 5 is index 4.
  EXPECT_EQ(Page(), 4);
  EXPECT_TRUE(AnyButtonLive());
}

TEST_F(GalleryTest, PressesOpenAPuzzleOnlyWhenTheyShould) {
  Utils::SetLastPuzzleAward(2, GameMode::kAddition, DifficultyLevel::kEasy,
                            QV::PuzzleAward::PuzzleType::kNormal);
  OpenGallery();
  Seconds(2);
  Button(1)->gameObject()->GetComponent<engine::Button>()->Click();  // during the award
  Frames(2);
  EXPECT_FALSE(SceneSwitcher::IsSwitching());
  // Long enough for the award to finish and the tiles to come alive; before that, the next press
  // would be ignored for the wrong reason.
  Seconds(8);
  // A picture that is neither built in nor downloaded: the download panel, and nothing else
  // changes.
  Button(30)->gameObject()->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_TRUE(Find<engine::Component>("DownloadPanel"));
  EXPECT_FALSE(SceneSwitcher::IsSwitching());
  // A press that cannot open its puzzle must not record a selection, or the choice would survive
  // although nothing was started.
  EXPECT_FALSE(Prefs::HasKey(Utils::kLastSelectedPuzzleKey));
  Button(4)->gameObject()->GetComponent<engine::Button>()->Click();
  Frames(2);
  ASSERT_TRUE(SceneSwitcher::IncomingRound());
  EXPECT_EQ(SceneSwitcher::IncomingRound()->puzzle, 4);
  // -1 marks a round that is not a daily one; a daily round carries its puzzle number here.
  EXPECT_EQ(SceneSwitcher::IncomingRound()->daily, -1);
  EXPECT_EQ(Utils::GetLastSelectedPuzzle(), std::make_pair(4, false));
  Seconds(2);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "ProblemSelectScene");
}

TEST_F(GalleryTest, TheMenuBarFoldsOnATapBesideItsButtons) {
  OpenGallery();
  Seconds(0.5f);
  auto* bar = Find<MoveableMenuBar>("MoveableMenuBar");
  ASSERT_TRUE(bar);
  bar->Expand();
  // After Expand alone isExpanded is still false; the flag turns true through ToggleState.
  EXPECT_FALSE(bar->isExpanded);
  bar->ToggleState();
  Seconds(0.5f);
  EXPECT_TRUE(bar->isExpanded);
  engine::Mixer::TakePlayed();
  Tap({600, 275});  // the backdrop between the pages' buttons
  EXPECT_FALSE(bar->isExpanded);
  auto sounds = engine::Mixer::TakePlayed();
  // One tap makes one sound. The size is asserted because the next line reads the first entry.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "button_tap");
}

// Open, the bar is a pill around its buttons that leaves the puzzles' medals in sight, and the
// tab's arrow points back the way the bar will fold.
TEST_F(GalleryTest, TheOpenMenuBarFitsItsButtonsAndTurnsItsArrow) {
  OpenGallery();
  Seconds(0.5f);
  auto* bar = Find<MoveableMenuBar>("MoveableMenuBar");
  ASSERT_TRUE(bar);
  engine::GameObject* arrow = bar->gameObject()->Find("MenuTab/Icon");
  EXPECT_NEAR(arrow->transform().localRotationZ(), 0, 0.5f);
  bar->ToggleState();
  Seconds(0.5f);
  // A half turn may be reported as 180 or as -180, hence the absolute value.
  EXPECT_NEAR(std::abs(arrow->transform().localRotationZ()), 180, 0.5f);
  engine::Rect pill = engine::RectTransform::Of(bar->gameObject())->ScreenRect();
  EXPECT_GE(pill.x, 0);
  // Sums the widths of the bar's children. The pill may be at most 40 pixels wider than that sum,
  // so a bar stretched across the screen fails even though it holds its buttons.
  float held = 0;
  for (auto& child : bar->gameObject()->children()) {
    engine::Rect r = engine::RectTransform::Of(child.get())->ScreenRect();
    EXPECT_GE(r.x, pill.x) << child->name();
    EXPECT_LE(r.x + r.w, pill.x + pill.w) << child->name();
    held += r.w;
  }
  EXPECT_LE(pill.w, held + 40);  // a margin around each button, no empty stretch
  for (auto* medal : engine::SceneManager::FindObjectsOfType<MedalUI>()) {
    engine::Rect m = engine::RectTransform::Of(medal->gameObject())->ScreenRect();
    // Medals on other pages lie outside the 960 pixel width and cannot be covered.
    if (m.x + m.w < 0 || m.x > 960) continue;  // another page
    EXPECT_FALSE(m.Overlaps(pill)) << medal->gameObject()->name();
  }
  bar->ToggleState();
  Seconds(0.5f);
  EXPECT_NEAR(arrow->transform().localRotationZ(), 0, 0.5f);
}

TEST_F(GalleryTest, AQuickClickOnTheMenuTabOpensTheBar) {
  // Press and release land in one frame: the bar must not take the press for a tap beside it
  // and fold straight back.
  OpenGallery();
  Seconds(0.5f);
  auto* bar = Find<MoveableMenuBar>("MoveableMenuBar");
  ASSERT_TRUE(bar);
  engine::Rect r = engine::RectTransform::Of(bar->gameObject()->Find("MenuTab"))->ScreenRect();
  engine::Vector2 tab{r.x + r.w / 2, r.y + r.h / 2};
  engine::Mixer::TakePlayed();
  // Both events are queued before a frame runs, so the bar sees press and release together.
  engine::Input::QueuePointer(engine::Input::PointerPhase::kDown, tab, 0, false);
  engine::Input::QueuePointer(engine::Input::PointerPhase::kUp, tab, 0, false);
  Frames(2);
  EXPECT_TRUE(bar->isExpanded);
  // Folding on a tap makes a sound as well, so a bar that opened and folded again would give more
  // than one.
  EXPECT_EQ(engine::Mixer::TakePlayed().size(), 1u);
}

TEST_F(GalleryTest, TheBackKeyAsksWhetherToQuit) {
  OpenGallery();
  Seconds(0.5f);
  PressBack();
  EXPECT_TRUE(Find<engine::Component>("GameQuitPanel"));
}

}  // namespace
}  // namespace testsupport
