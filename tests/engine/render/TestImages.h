#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace engine::testing {

// A fresh, empty folder under the system temp folder, private to this process (tests run in
// parallel processes).
inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("numbloom_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A solid-colour PNG of the given size.
inline void WritePng(const std::filesystem::path& file, int w, int h, SDL_Color c) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// A pixel of a surface, x/y from the top-left.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
  bool direct = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* argb = direct ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 v = static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
  Uint8 r, g, b;
  SDL_GetRGB(v, argb->format, &r, &g, &b);
  if (!direct) SDL_FreeSurface(argb);
  return {r, g, b};
}

}  // namespace engine::testing
