/*
 * Keeps the coin counter, the background colour and the way out of a board. Start loads the saved
 * balance into currentCoins, placements raise only that counter, and SaveCoins writes it back on
 * leaving the board or quitting the application. The quit panel's callback and a completed puzzle
 * both end in GoToPuzzleScene, which saves before it loads the next scene.
 */
#include "game/gameplay/GameUIMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/QuitPanels.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"
#include "game/ui/Popup.h"

void GameUIMenu::Start() {
  currentCoins = QV::Utils::GetCoins();
  UpdateCoinsText();
  currentBackgroundIndex = 0;
  ApplyBackground();
  // Closing the window is leaving the board too (only now does the counter hold the balance).
  quitting_ = engine::Application::OnQuitting().Subscribe([this] { SaveCoins(); });
}

void GameUIMenu::Update() {
  // Ignored while a popup is open, so a second press does not stack another quit panel.
  if (engine::Input::GetKeyDown(engine::Key::kBack) && !PopupManager::IsAnyOpen()) OnBackPressed();
}

// The limit is tested by subtraction because adding first could overflow; at the limit the coin is
// dropped.
void GameUIMenu::IncrementCorrectCoinPlacementCount() {
  // Never past what the saved balance can hold.
  if (currentCoins <= INT32_MAX - correctPlacementCoinAward)
    currentCoins += correctPlacementCoinAward;
  UpdateCoinsText();
}

void GameUIMenu::UpdateCoinsText() {
  if (coinsText) coinsText->text = std::to_string(currentCoins);
}

void GameUIMenu::ApplyBackground() {
  if (backgroundImage && !backgroundColors.empty())
    backgroundImage->color = backgroundColors[currentBackgroundIndex % backgroundColors.size()];
}

void GameUIMenu::OnChangeBackgroundPressed() {
  SoundManager::PlayButtonPressSound();
  if (backgroundColors.empty()) return;
  // Wraps round: with 3 colours, index 2 goes to 0.
  currentBackgroundIndex = (currentBackgroundIndex + 1) % static_cast<int>(backgroundColors.size());
  ApplyBackground();
}

void GameUIMenu::OnBackPressed() {
  SoundManager::PlayButtonPressSound();
  OverlayView* view =
      PopupManager::ShowOverlay(gamePlayQuitPanelTemplate, uiOverlayTransform.Get());
  if (auto* panel = dynamic_cast<GamePlayQuitPanel*>(view)) {
    engine::Ref<GameUIMenu> self(this);
    panel->Init([self] {
      if (self) self->GoToPuzzleScene(false);
    });
  }
}

// UpdateCoins takes a difference: with 40 saved and 47 on the counter it gets 7. Saving again
// straight afterwards passes 0, so coins are not counted twice.
void GameUIMenu::SaveCoins() {
  // The saved balance becomes the counter (clamped by UpdateCoins).
  QV::Utils::UpdateCoins(currentCoins - QV::Utils::GetCoins());
}

void GameUIMenu::GoToPuzzleScene(bool /*isGameCompleted*/) {
  SaveCoins();
  SceneSwitcher::LoadScene(SceneSwitcher::puzzleSelectScene);
}

void GameUIMenu::DescribeFields(nlohmann::json& out) const {
  out["currentCoins"] = currentCoins;
  out["currentBackgroundIndex"] = currentBackgroundIndex;
}
