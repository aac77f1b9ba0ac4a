/*
 * Gathers the registration of the game's templates and scenes into one call, so that startup needs
 * to know only RegisterAll. It delegates to a function per group and registers the board scene
 * itself, directly with the scene manager.
 */
#include "game/scenedata/SceneRegistry.h"

#include "game/scenedata/LearningTemplates.h"

#include "engine/core/Scene.h"
#include "game/scenedata/ContentScenes.h"
#include "game/scenedata/GalleryScene.h"
#include "game/scenedata/GamePlayScene.h"
#include "game/scenedata/MenuScenes.h"
#include "game/scenedata/SettingsTemplates.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/TesterScene.h"
#include "game/scenedata/TutorialScene.h"

namespace scenedata {

void RegisterAll() {
  RegisterTemplates();
  RegisterTutorialTemplates();
  RegisterSettingsTemplates();
  RegisterLearningTemplates();
  RegisterTesterScene();
  engine::SceneManager::RegisterScene(kGamePlayScene, BuildGamePlayScene);
  RegisterMenuScenes();
  RegisterGallery();
  RegisterContentScenes();
}

}  // namespace scenedata
