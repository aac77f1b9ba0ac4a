/*
 * Decides whether the daily gift is hidden, waiting or live, and runs the shaking and the
 * countdown that go with it. UpdateStatus makes the choice from the puzzles left and the saved
 * claim time, then hands over to Activate or DeactivateAndStartTimer. The countdown ends in
 * Activate, so a waiting gift comes alive without being enabled again. Disabling stops timers,
 * coroutine and shake, and enabling works the state out afresh.
 */
#include "game/menus/DailyBonusButton.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/menus/DailyBonusPanel.h"
#include "game/menus/LockedNudge.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/DailyBonusClaim.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"
#include "game/ui/Popup.h"
#include "game/ui/ResetPanel.h"

void DailyBonusButton::SetDailyBonusLastClaimTime() {
  DailyBonusClaim::SetLastClaimTime();
}

// Example: 90061 seconds is one day, one hour, one minute and one second, and gives "01:01:01".
// Negative input gives "00:00:00".
std::string DailyBonusButton::FormatCountdown(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60,
                seconds % 60);
  return buf;
}

void DailyBonusButton::Awake() {
  // The subscriptions are members, so they last as long as this component and not just for this
  // call.
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<DailyBonusButton> self(this);
    onClick_ = button->onClick.Subscribe([self] {
      if (self) self->OnPressed();
    });
    // Waiting for the next gift: a tap still gets an answer.
    onRefused_ = button->onRefused.Subscribe([self] {
      if (self && !self->live_) LockedNudge::Play(self->gameObject(), self->shake_);
    });
  }
  // The claim time goes with the progress: the gift is live again at once, even if it was gone.
  engine::Ref<DailyBonusButton> self(this);
  reset_ = ResetPanel::OnResetData().Subscribe([self] {
    if (!self) return;
    if (self->gameObject()->activeSelf())
      self->UpdateStatus();
    else
      self->gameObject()->SetActive(true);  // enabling updates it
  });
}

void DailyBonusButton::OnEnable() {
  UpdateStatus();
}

void DailyBonusButton::OnDisable() {
  CancelInvoke();
  StopAllCoroutines();
  // The repeating shake and the countdown do not survive a disable, and the running shake is
  // brought to its end so the gift is not left at an odd size.
  shake_.Kill(true);
}

void DailyBonusButton::UpdateStatus() {
  if (!QV::Utils::IsAnyDailyBonusPuzzleAvailable()) {
    live_ = false;
    gameObject()->SetActive(false);
    return;
  }
  // An unreadable claim time counts as no claim: the gift is live.
  if (auto claim = DailyBonusClaim::GetLastClaimTime()) {
    // Example: with a renewal of 86400 seconds and a claim 10 hours ago, 50400 seconds are left
    // and the timer starts at "14:00:00".
    auto due = *claim + std::chrono::seconds(RemoteConfigManager::DailyBonusRenewalDuraton());
    long long secondsLeft =
        std::chrono::duration_cast<std::chrono::seconds>(due - engine::Clock::Now()).count();
    // Zero also takes the timer path, where the first check in Countdown activates the gift.
    if (secondsLeft >= 0) {
      DeactivateAndStartTimer(secondsLeft);
      return;
    }
  }
  Activate();
}

void DailyBonusButton::Activate() {
  live_ = true;
  secondsLeft_ = -1;
  // A countdown from an earlier wait must not go on writing the text or the seconds left.
  StopCoroutine(countdown_);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = true;
  if (timerText) timerText->gameObject()->SetActive(false);
  // Activate can run while the gift is already live, for example after a reset. Without this
  // cancel each such call would add another repeating shake.
  CancelInvoke(&DailyBonusButton::Nudge);
  Nudge();
  // An interval of 0 or less would shake without pause: one shake, then none.
  float every = static_cast<float>(RemoteConfigManager::DailyBonusButtonAnimRepeatTime());
  // The first shake has just been played, so an interval of 5 gives shakes at 0, 5, 10 seconds and
  // so on.
  if (every > 0) InvokeRepeating(&DailyBonusButton::Nudge, every, every);
}

void DailyBonusButton::Nudge() {
  if (QV::PlayHelpers::CalmMotion()) return;  // the gift keeps still while motion is calmed
  shake_.Kill(true);                          // back to the resting scale before the next shake
  // Ten kicks over the half second.
  shake_ = engine::DOShakeScale(gameObject(), kShakeSeconds, {0.5f, 0.5f, 0.5f},
                                static_cast<int>(10 / kShakeSeconds), 90);
}

// Switches the button off and replaces any running countdown, so that two of them never write to
// the same text.
void DailyBonusButton::DeactivateAndStartTimer(long long secondsLeft) {
  live_ = false;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = false;
  if (timerText) timerText->gameObject()->SetActive(true);
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown(secondsLeft));
}

// Counts its own one-second waits and does not look at the clock again. Starting from 3 it shows
// 3, 2 and 1, then activates the gift after the third wait.
engine::Routine DailyBonusButton::Countdown(long long s) {
  while (true) {
    secondsLeft_ = s;
    if (s <= 0) {
      Activate();
      co_return;
    }
    if (timerText) timerText->text = FormatCountdown(s);
    co_await engine::WaitForSeconds{1};
    --s;
  }
}

void DailyBonusButton::OnPressed() {
  if (!live_) return;
  // One gift panel at a time: a second press while it is open does nothing.
  if (engine::SceneManager::FindObjectOfType<DailyBonusPanel>()) return;
  SoundManager::PlayButtonPressSound();
  // The panel goes under the grandparent when there is one, otherwise under the parent.
  engine::GameObject* parent = gameObject()->parent();
  if (parent && parent->parent()) parent = parent->parent();
  // The cast gives null if the template does not yield a DailyBonusPanel, and then there is
  // nothing to initialise.
  if (auto* panel = dynamic_cast<DailyBonusPanel*>(
          PopupManager::ShowOverlay(dailyBonusPanelTemplate, parent)))
    panel->Init([] {});
}

void DailyBonusButton::DescribeFields(nlohmann::json& out) const {
  out["live"] = live_;
  out["secondsLeft"] = secondsLeft_;
  out["shaking"] = shake_.IsActive();
}
