#pragma once
#include <cairo.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct Sidecar {
  double pixelsPerUnit = 80;
  double pivotX = 0.5, pivotY = 0.5;
  std::optional<std::array<int, 4>> border;  // left, bottom, right, top
};

struct UiImage {
  std::string path;  // relative to the asset folder
  int width = 0, height = 0;
  std::function<void(cairo_t*)> paint;
  std::optional<Sidecar> sidecar;
};

// Every board and interface sprite the game loads from "UI/".
std::vector<UiImage> UiImages();

}  // namespace artgen
