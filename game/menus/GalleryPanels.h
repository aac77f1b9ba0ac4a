#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// The panels the gallery opens that come from other parts of the game, in one place.
struct GalleryPanels {
  // The settings button.
  static void ShowSettingsPanel(engine::GameObject* parent);
  // The rating prompt after the 5th, 15th, 25th ... award.
  static void ShowRatePanel(engine::GameObject* parent);
  // A puzzle whose picture is neither built in nor in the content bundle: the download panel,
  // which goes on with `arrived` once the pictures are here.
  static void ShowMissingArtPanel(engine::GameObject* parent, int puzzleNumber,
                                  std::function<void()> arrived);
};
