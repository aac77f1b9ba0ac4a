#pragma once
#include <filesystem>
#include <vector>

#include "Ui.h"

namespace artgen {

// The gallery's sprites: the twelve medals (big and slot size), the gift box closed and open, the
// locked daily-bonus picture, page arrows, the menu bar and tab, the page indicator, the backdrop.
std::vector<UiImage> GalleryImages();

// Packs every puzzle icon (built in or bound for the bundle) into shared atlas sheets:
// "Puzzle Icons/Puzzle Icons K" and "Daily Bonus Puzzle Icons/Daily Bonus Puzzle Icons K".
// Runs after the icons have been drawn.
void WriteIconAtlases(const std::filesystem::path& assets, const std::filesystem::path& bundle);

}  // namespace artgen
