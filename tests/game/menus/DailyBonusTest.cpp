/*
 * Checks the daily gift in the gallery: when it is live, how it counts down after a claim, and
 * what opening it sets in motion. The fixture pins the clock to one moment, and tests move it with
 * offsetSeconds or change stored keys before OpenGallery, so that the loaded scene starts from
 * those values. A reset is checked on the open scene instead, with ClearAllData followed by the
 * OnResetData event. Opening the gift leads through DailyBonusPanel to SceneSwitcher and on to the
 * round that the next scene reads.
 */
#include "engine/audio/Mixer.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/DailyBonusButton.h"
#include "game/menus/DailyBonusPanel.h"
#include "game/menus/PuzzleSelectButton.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"
#include "tests/game/menus/GalleryFixture.h"

using QV::Utils;

namespace testsupport {
namespace {

class DailyBonusTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    // 10:00:00 local time on a fixed day.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 5 is June.
    t.tm_mon = 5;
    t.tm_mday = 10;
    t.tm_hour = 10;
    // A negative value lets mktime work out whether summer time applies; a fixed 0 could move the
    // hour by one in some time zones.
    t.tm_isdst = -1;
    engine::Clock::pinned() = std::chrono::system_clock::from_time_t(std::mktime(&t));
  }
  DailyBonusButton* Gift() { return Find<DailyBonusButton>("DailyBonusButton"); }
  std::string Timer() { return Gift()->timerText->text; }
  // Counts the starts of shakes, not the frames spent shaking: a frame adds one only if the frame
  // before it was still. The state is read before the frame advances, so a shake already running
  // at the call counts as the first.
  int Shakes(float seconds) {
    int shakes = 0;
    bool was = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      // The tween counts only while the gift is live, because a waiting gift can shake too, in
      // answer to a tap.
      bool now = Gift()->IsLive() && engine::Tweens::IsTweening(Gift()->gameObject());
      if (now && !was) ++shakes;
      was = now;
      Frames(1);
    }
    return shakes;
  }
};

TEST(DailyBonusCountdown, ShowsTheHoursMinutesAndSecondsOfTheDay) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // 18429 is 5 * 3600 + 7 * 60 + 9. Whole days drop out: 86400 shows as zero, and 90061 leaves
  // 3661 seconds, which is 01:01:01.
  for (Case c : {Case{18429, "05:07:09"}, Case{86399, "23:59:59"}, Case{86400, "00:00:00"},
                 Case{90061, "01:01:01"}, Case{0, "00:00:00"}})
    EXPECT_EQ(DailyBonusButton::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(DailyBonusTest, AFirstStartHasALiveGiftThatShakesAtOnceAndEveryThreeSeconds) {
  OpenGallery();
  ASSERT_TRUE(Gift());
  EXPECT_TRUE(Gift()->IsLive());
  EXPECT_FALSE(Gift()->timerText->gameObject()->activeSelf());
  // The extra 0.6 s gives the shake due at 6 s room to start, and the count ends well before one
  // at 9 s.
  EXPECT_EQ(Shakes(6.6f), 3);  // at 0, 3 and 6 s
}

// The first shake at opening remains, but an interval that is not positive must not repeat it,
// least of all in each frame.
TEST_F(DailyBonusTest, AShakeIntervalOfZeroOrLessShakesOnce) {
  for (int interval : {0, -2}) {
    RemoteConfigManager::DailyBonusButtonAnimRepeatTime() = interval;
    OpenGallery();
    EXPECT_EQ(Shakes(5), 1) << interval;
  }
}

TEST_F(DailyBonusTest, AClaimWaitsOneDayCountingDownEachSecond) {
  DailyBonusButton::SetDailyBonusLastClaimTime();  // 10:00:00
  engine::Clock::offsetSeconds() = 12;
  OpenGallery();
  EXPECT_FALSE(Gift()->IsLive());
  EXPECT_FALSE(Gift()->gameObject()->GetComponent<engine::Button>()->interactable);
  // 12 of the 86400 seconds have passed, which leaves 86388, or 23:59:48.
  EXPECT_EQ(Timer(), "23:59:48");
  Seconds(1.01f);
  EXPECT_EQ(Timer(), "23:59:47");
  // The next day at 10:00:00 it is live again.
  engine::Clock::offsetSeconds() = 86400;
  // Exactly 86400 seconds after the claim is already enough; the limit itself counts as elapsed.
  OpenGallery();
  EXPECT_TRUE(Gift()->IsLive());
  engine::Clock::offsetSeconds() = 86399;
  OpenGallery();
  EXPECT_EQ(Timer(), "00:00:01");
  // The wait runs out while the gallery stays open, so the gift has to come alive by itself,
  // without another load.
  Seconds(1.1f);
  EXPECT_TRUE(Gift()->IsLive());
}

TEST_F(DailyBonusTest, StartingOverMakesTheGiftLiveAtOnce) {
  DailyBonusButton::SetDailyBonusLastClaimTime();
  OpenGallery();
  ASSERT_FALSE(Gift()->IsLive());
  // The stored data goes first and the event second, so whatever answers the event finds an empty
  // store. The scene is not loaded again, so the open gallery has to change in place.
  Utils::ClearAllData();
  ResetPanel::OnResetData().Invoke();
  EXPECT_TRUE(Gift()->IsLive());
  EXPECT_FALSE(Gift()->timerText->gameObject()->activeSelf());
  // Two seconds cover more than one tick of the countdown, enough for a leftover one to show the
  // timer again.
  Seconds(2);
  EXPECT_TRUE(Gift()->IsLive());  // the old countdown does not come back
  EXPECT_EQ(Gift()->timerText->gameObject()->activeSelf(), false);
  // Every gift was won: after starting over there are gifts again.
  engine::Prefs::SetInt(Utils::kNextDailyBonusKey, 101);
  OpenGallery();
  ASSERT_FALSE(Gift());
  Utils::ClearAllData();
  ResetPanel::OnResetData().Invoke();
  ASSERT_TRUE(Gift());
  EXPECT_TRUE(Gift()->IsLive());
}

TEST_F(DailyBonusTest, TheClockMovedBackLengthensTheWaitAndAnUnreadableClaimCountsAsNone) {
  DailyBonusButton::SetDailyBonusLastClaimTime();
  // The wait becomes 24 + 3 = 27 hours, or 97200 seconds; taken modulo 86400 that leaves 10800,
  // shown as 03:00:00.
  engine::Clock::offsetSeconds() = -3 * 3600;  // three hours before the claim
  OpenGallery();
  EXPECT_FALSE(Gift()->IsLive());
  EXPECT_EQ(Timer(), "03:00:00");  // 27 hours, shown modulo a day
  engine::Prefs::SetString(DailyBonusButton::dailyBonusLastClaimedKey, "10/06/2026 10:00");
  OpenGallery();
  EXPECT_TRUE(Gift()->IsLive());
}

TEST_F(DailyBonusTest, OpeningTheGiftChoosesTheNextPuzzleAndGoesToTheOperations) {
  Utils::UnlockPuzzle(1, true);
  Utils::UnlockPuzzle(2, true);
  engine::Prefs::SetInt(Utils::kNextDailyBonusKey, 3);
  // Puzzle 8 lies on page 2, as a page holds six puzzles (7 to 12 here). The panel must remember
  // that page before the daily puzzle replaces the selection.
  Utils::SetLastSelectedPuzzle(8, false);
  OpenGallery();
  Seconds(0.5f);
  Gift()->OnPressed();
  Gift()->OnPressed();  // one panel only
  Frames(1);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<DailyBonusPanel>().size(), 1u);
  auto* panel = engine::SceneManager::FindObjectOfType<DailyBonusPanel>();
  Seconds(0.5f);
  panel->openButton->Click();
  EXPECT_EQ(panel->LastPuzzlePage(), 2);
  EXPECT_EQ(Utils::GetLastSelectedPage(), 2);
  EXPECT_FALSE(panel->openButton->interactable);
  // The three waits add up to 0.3, 0.6 and 1.05 of animDuration: box open with the prize hidden,
  // prize visible, then the switch begun.
  Seconds(panel->animDuration * 0.3f);
  EXPECT_EQ(panel->giftBoxImage->sprite->name, "Gift Open");
  EXPECT_FALSE(panel->prizeImage->gameObject()->activeSelf());
  // The prize shows, still in the gallery, before the operation menu.
  Seconds(panel->animDuration * 0.3f);
  ASSERT_TRUE(panel->prizeImage->gameObject()->activeInHierarchy());
  ASSERT_TRUE(panel->prizeImage->sprite);
  EXPECT_EQ(panel->prizeImage->sprite->name, "Completed Puzzle 3");
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "PuzzleSelectScene");
  Seconds(panel->animDuration * 0.45f);  // just past the end of the opening
  EXPECT_EQ(Utils::GetLastSelectedPuzzle(), std::make_pair(3, true));
  // The round travels with the switch: it is the incoming one while the switch runs and becomes
  // ActiveRound once the new scene is up.
  ASSERT_TRUE(SceneSwitcher::IncomingRound());
  EXPECT_EQ(SceneSwitcher::IncomingRound()->daily, 3);
  Seconds(1.5f);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "ProblemSelectScene");
  EXPECT_EQ(QV::ActiveRound().daily, 3);
  // Opening the gift alone starts no countdown.
  EXPECT_FALSE(engine::Prefs::HasKey(DailyBonusButton::dailyBonusLastClaimedKey));
}

TEST_F(DailyBonusTest, WithEveryDailyBonusPuzzleWonTheGiftIsGone) {
  engine::Prefs::SetInt(Utils::kNextDailyBonusKey, 101);
  OpenGallery();
  EXPECT_FALSE(Gift());
  // Find also gives null when the object exists without the wanted component, so asking for the
  // base Component shows that the object itself is gone.
  EXPECT_FALSE(Find<engine::Component>("DailyBonusButton"));
}

// A daily tile not yet won and the gift while it waits answer a tap instead of ignoring it: a
// small shake and the soft "not yet" sound, and nothing opens.
TEST_F(DailyBonusTest, LockedTilesAndTheWaitingGiftShakeAndSoundSoftly) {
  // One daily puzzle won brings the daily page into the gallery, where tile 2 is then present but
  // locked.
  Utils::UnlockPuzzle(1, true);
  DailyBonusButton::SetDailyBonusLastClaimTime();
  OpenGallery();
  Seconds(1);
  PuzzleSelectButton* locked = Gallery()->GetTargetButton(2, true);  // not won yet
  ASSERT_TRUE(locked);
  ASSERT_TRUE(Gift() && !Gift()->IsLive());
  auto centre = [](engine::GameObject* o) {
    engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    return engine::Vector2{r.x + r.w / 2, r.y + r.h / 2};
  };
  // Bring the tile's page into view.
  for (int page = 0; page < Gallery()->pageScroller->PageCount(); ++page) {
    // The centre is read anew after each jump, since scrolling moves the tile; it is in view once
    // it lies within the 960 pixel width.
    engine::Vector2 c = centre(locked->gameObject());
    if (c.x > 0 && c.x < 960) break;
    Gallery()->pageScroller->JumpToScreen(page + 1);
    Seconds(1);
  }
  for (engine::GameObject* target : {locked->gameObject(), Gift()->gameObject()}) {
    // Empties the list of played sounds, so that what is taken after the tap belongs to this
    // target.
    engine::Mixer::TakePlayed();
    engine::Vector3 rest = target->transform().localScale();
    Tap(centre(target));
    Frames(3);
    EXPECT_TRUE(engine::Tweens::IsTweening(target)) << target->name() << " did not shake";
    bool soft = false;
    for (const auto& cue : engine::Mixer::TakePlayed())
      soft |= cue.clip == "not_snapping_piece" && cue.volume < 1;
    EXPECT_TRUE(soft) << target->name() << " made no soft sound";
    Seconds(0.5f);
    // The shake has to end at the scale noted before the tap, or repeated taps would leave the
    // target distorted.
    EXPECT_EQ(target->transform().localScale(), rest);
    EXPECT_FALSE(SceneSwitcher::IsSwitching());
    EXPECT_FALSE(engine::SceneManager::FindObjectOfType<DailyBonusPanel>());
  }
}

}  // namespace
}  // namespace testsupport
