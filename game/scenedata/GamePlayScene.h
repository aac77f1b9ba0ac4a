#pragma once
#include "game/scenes/SceneNames.h"

namespace engine {
class Scene;
}
class ProblemsInfo;

namespace scenedata {

constexpr const char* kGamePlayScene = QV::scenes::kGamePlay;
void BuildGamePlayScene(engine::Scene& scene);
// The shipped ranges of the nine problem records.
void SetProblemRanges(ProblemsInfo& problems);

}  // namespace scenedata
