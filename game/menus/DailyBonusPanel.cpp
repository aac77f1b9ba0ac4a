/*
 * Plays the opening of the gift as three timed steps and then moves on to the operation menu.
 * OnOpenPressed picks the puzzle once and stores it in the round, and ShowPrize and SwitchScene
 * both read it from there, so the picture shown is the puzzle that gets played.
 */
#include "game/menus/DailyBonusPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/content/PuzzleArt.h"
#include "game/menus/PuzzleSelectScene.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"

using QV::Utils;

void DailyBonusPanel::Init(std::function<void()> completionCallback) {
  CompletionCallback = std::move(completionCallback);
}

void DailyBonusPanel::OnOpenPressed() {
  // A second press would pick again and schedule all the steps twice.
  if (opened_) return;
  opened_ = true;
  if (auto* gallery = engine::SceneManager::FindObjectOfType<PuzzleSelectScene>())
    lastPuzzlePage_ = gallery->SelectedPageNumber();
  Utils::setLastSelectedPage(lastPuzzlePage_);
  // Starts from a copy of the active round, so its other settings carry over and only the daily
  // puzzle is replaced.
  round_ = QV::ActiveRound();
  round_.daily = Utils::GetNextDailyBonusPuzzleNumber();
  if (openButton) openButton->interactable = false;
  SoundManager::PlayButtonPressSound();
  if (animObject) animObject->SetActive(true);
  // With the default 2.8 seconds the box opens at 0.7, the prize appears at 1.4 and the scene
  // changes at 2.8.
  Invoke(&DailyBonusPanel::ChangeGiftboxSprite, animDuration * 0.25f);
  Invoke(&DailyBonusPanel::ShowPrize, animDuration * 0.5f);
  Invoke(&DailyBonusPanel::SwitchScene, animDuration);
}

void DailyBonusPanel::ChangeGiftboxSprite() {
  if (giftBoxImage) giftBoxImage->sprite = openGiftBoxSprite;
}

void DailyBonusPanel::ShowPrize() {
  if (!prizeImage) return;
  prizeImage->sprite = PuzzleArt::LoadPicture(round_.daily, true);
  prizeImage->gameObject()->SetActive(true);
  // The picture springs out of the open box.
  prizeImage->gameObject()->transform().SetLocalScale({0.2f, 0.2f, 1});
  engine::DOScale(prizeImage->gameObject(), {1, 1, 1}, 0.45f).SetEase(engine::Ease::OutBack);
  if (giftBoxImage) giftBoxImage->gameObject()->SetActive(false);
  SoundManager::PlaySelectPuzzleSound();
}

void DailyBonusPanel::SwitchScene() {
  // Called before the scene load is requested, while the panel and its callback still exist.
  if (CompletionCallback) CompletionCallback();
  Utils::SetLastSelectedPuzzle(round_.daily, true);
  SceneSwitcher::LoadScene(SceneSwitcher::problemSelectScene, round_);
}

void DailyBonusPanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["opened"] = opened_;
  out["LastPuzzlePage"] = lastPuzzlePage_;
  out["prizeShown"] = prizeImage && prizeImage->gameObject()->activeSelf();
}
