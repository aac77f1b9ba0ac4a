/*
 * Shows a notice when the preferences report that they cannot save, keeps it across scene switches
 * and destroys it after kShowSeconds, which is 8 seconds.
 */
#include "game/ui/SaveNotice.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"

void SaveNotice::ShowIfDue() {
  if (!engine::Prefs::TakeCannotSaveNotice()) return;
  if (engine::GameObject* notice = engine::Resources::Instantiate(kTemplate, nullptr))
    engine::DontDestroyOnLoad(notice);  // outlives the scene switch that shows it
}

void SaveNotice::Start() {
  Invoke(&SaveNotice::Hide, kShowSeconds);
}

void SaveNotice::Hide() {
  engine::Destroy(gameObject());
}
