#include "game/scenedata/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "game/scenedata/GalleryScene.h"
#include "game/scenedata/GamePlayScene.h"
#include "game/scenedata/MenuScenes.h"
#include "game/scenedata/Templates.h"

namespace scenedata {

void RegisterAll() {
  RegisterTemplates();
  engine::SceneManager::RegisterScene(kGamePlayScene, BuildGamePlayScene);
  RegisterMenuScenes();
  RegisterGallery();
}

}  // namespace scenedata
