#pragma once

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine
class GameController;
class CompletedPuzzle;

namespace scenedata {

// The bar above the board: back, coin counter, background colour; and the layer for overlays.
void BuildGameUI(engine::Scene& scene, GameController& controller, CompletedPuzzle& completed,
                 engine::SpriteRenderer* background);

}  // namespace scenedata
