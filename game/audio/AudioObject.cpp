/*
 * Looks the sound object up by path before instantiating its template, so repeated calls add
 * nothing while it exists.
 */
#include "game/audio/AudioObject.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace audio {

void MakeAudioObject() {
  if (engine::SceneManager::FindByPath(kAudioTemplate)) return;
  if (!engine::Resources::Instantiate(kAudioTemplate, nullptr))
    engine::Log("SoundManager: template missing; the game runs without sound");
}

}  // namespace audio
