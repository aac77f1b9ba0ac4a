#pragma once
#include <vector>

#include "Ui.h"

namespace artgen {

// The loading screens' sprites: the play and download signs, the loading bar and the desktop icon
// ("UI/App Icon").
std::vector<UiImage> LoadingImages();

}  // namespace artgen
