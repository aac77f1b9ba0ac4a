#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

// The gift in the gallery: live (shakes now and then, opens the gift panel), waiting (a countdown
// to the next gift, presses ignored) or hidden once every daily-bonus puzzle is won. Rebuilt from
// the saved claim time each time it is enabled.
class DailyBonusButton : public engine::Component {
  ENGINE_COMPONENT(DailyBonusButton)
 public:
  static constexpr const char* dailyBonusLastClaimedKey = "Daily_Bonus_Claimed";
  static constexpr float kShakeSeconds = 0.5f;

  engine::Ref<engine::Text> timerText;
  std::string dailyBonusPanelTemplate;

  // Stores now (local calendar time) as the last claim.
  static void SetDailyBonusLastClaimTime();
  // HH:MM:SS of the day: whole days are not shown.
  static std::string FormatCountdown(long long seconds);

  void UpdateStatus();
  void Activate();
  void DeactivateAndStartTimer(long long secondsLeft);
  void Nudge();
  void OnPressed();
  bool IsLive() const { return live_; }

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown(long long seconds);
  engine::Subscription onClick_;
  engine::Subscription onRefused_;
  engine::Subscription reset_;
  engine::OwnedTween shake_;
  uint64_t countdown_ = 0;
  bool live_ = false;
  long long secondsLeft_ = -1;
};
