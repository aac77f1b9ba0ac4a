#pragma once

namespace engine {
class Scene;
}
class GameController;

namespace scenedata {

constexpr const char* kTapTutorialTemplate = "TapTutorial";

// The board's first-use helps: the talking tutorial with its veil, the shake demonstration, the
// shake detector and the tap hint template, wired into the controller.
void BuildTutorial(engine::Scene& scene, GameController& controller);
void RegisterTutorialTemplates();

}  // namespace scenedata
