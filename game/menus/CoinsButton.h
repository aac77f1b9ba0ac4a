#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The coin counter in the gallery's corner; follows the saved balance, and the award's running
// count while coins land.
class CoinsButton : public engine::Component {
  ENGINE_COMPONENT(CoinsButton)
 public:
  engine::Ref<engine::Text> coinsText;
  void UpdateCoins(int coins);
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Subscription onCoins_;
  int shown_ = 0;
};
