#pragma once
#include <vector>

#include "Ui.h"

namespace artgen {

// The tutorial character (its parts and one skin per language), the speech bubble, the settings
// and gate panels' icons and a logo per language. Paths are relative to the asset folder.
std::vector<UiImage> TeachingImages();

}  // namespace artgen
