#pragma once
#include <vector>

#include "Ui.h"

namespace artgen {

// The loading screens' sprites: the title logo once per language ("UI/Logo English", ...), the
// play and download signs, and the loading bar.
std::vector<UiImage> LogoImages();

}  // namespace artgen
