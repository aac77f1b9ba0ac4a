#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// Writes a surface as a PNG file. The image is encoded in memory first and then written with every
// write and the close checked, so a full disk or an unwritable device is an error, never a
// reported success with an empty file. A partly written regular file is removed.
bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
