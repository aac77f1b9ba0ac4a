/*
 * Shows a coin amount as text and keeps it current: the subscription made in Awake passes on later
 * changes, and Start fills in the balance held at that moment.
 */
#include "game/menus/CoinsButton.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.h"
#include "game/state/Utils.h"

void CoinsButton::Awake() {
  engine::Ref<CoinsButton> self(this);
  onCoins_ = QV::Utils::OnCoinsUpdated().Subscribe([self](int32_t coins) {
    if (self) self->UpdateCoins(coins);
  });
}

void CoinsButton::Start() {
  UpdateCoins(QV::Utils::GetCoins());
}

void CoinsButton::UpdateCoins(int coins) {
  shown_ = coins;
  if (coinsText) coinsText->text = std::to_string(coins);
}

void CoinsButton::DescribeFields(nlohmann::json& out) const {
  out["coins"] = shown_;
}
