#pragma once
#include <vector>

#include "Ui.h"

namespace artgen {

// The pictures a child picks as their own: animals and flowers on a bright round badge,
// "UI/Avatar <name>" (the names the game offers, in the same order).
std::vector<UiImage> AvatarImages();

}  // namespace artgen
