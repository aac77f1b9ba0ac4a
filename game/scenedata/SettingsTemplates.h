#pragma once
#include "game/ui/TemplateNames.h"

namespace scenedata {

// The settings panel with its language list, the rate and reset panels and the two gates.
void RegisterSettingsTemplates();

}  // namespace scenedata
