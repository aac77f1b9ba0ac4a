#include "game/scenedata/SceneRegistry.h"

namespace scenedata {

void RegisterAll() {}

}  // namespace scenedata
