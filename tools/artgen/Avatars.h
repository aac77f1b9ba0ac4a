#pragma once
#include <vector>

#include "Ui.h"

namespace artgen {

// The pictures a child picks as their own: animals and flowers on a bright round badge,
// "UI/Avatar <name>" (the names the game offers, in the same order); and the grown-ups' report
// marks, "UI/Mark Secure", "UI/Mark Learning", "UI/Mark Missed", "UI/Mark Not Met".
std::vector<UiImage> AvatarImages();

}  // namespace artgen
