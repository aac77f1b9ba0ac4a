#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Text;
class GameObject;
}  // namespace engine

// The bar above the board: the coin counter, the background colour button and the way out.
class GameUIMenu : public engine::Component {
  ENGINE_COMPONENT(GameUIMenu)
 public:
  static constexpr int correctPlacementCoinAward = 1;

  engine::SpriteRenderer* backgroundImage =
      nullptr;  // the board's backdrop, drawn behind the world
  engine::Ref<engine::Text> coinsText;
  std::vector<engine::Color> backgroundColors;
  std::string gamePlayQuitPanelTemplate;
  engine::Ref<engine::GameObject> uiOverlayTransform;
  int currentBackgroundIndex = 0;
  int currentCoins = 0;

  void IncrementCorrectCoinPlacementCount();
  void UpdateCoinsText();
  void GoToPuzzleScene(bool isGameCompleted);
  void OnBackPressed();
  void OnChangeBackgroundPressed();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplyBackground();
  // The board's coins so far become the saved balance, as on leaving the board.
  void SaveCoins();
  engine::Subscription quitting_;
};
