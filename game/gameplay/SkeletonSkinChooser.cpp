/*
 * Picks a skin from the current language at Start and applies it to the SpriteRig on the same
 * object, or does nothing if there is none.
 */
#include "game/gameplay/SkeletonSkinChooser.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/SpriteRig.h"

std::string SkeletonSkinChooser::SkinFor(const std::string& language) const {
  std::string name = language;
  // The first matching entry wins; a language without one keeps its own name.
  for (const auto& entry : languageReplaceData) {
    if (entry.valToCheck == language) {
      name = entry.valToReplace;
      break;
    }
  }
  return name + " Title";
}

void SkeletonSkinChooser::ApplySkin() {
  auto* rig = gameObject()->GetComponent<engine::SpriteRig>();
  if (!rig) return;
  rig->SetSkin(SkinFor(engine::Localization::CurrentLanguage()));
  rig->SetSlotsToSetupPose();
  rig->UpdateRig(0);
}

void SkeletonSkinChooser::Start() {
  ApplySkin();
}
