#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A decoded image owned by the active renderer backend (or by nothing, headless without pixels).
struct Texture {
  int width = 0;
  int height = 0;
  void* native = nullptr;  // backend object
  // The file it came from, so a renderer created later can still decode it.
  std::string source;
  // Or the encoded PNG itself, for images that live inside a content bundle rather than a file.
  std::shared_ptr<const std::vector<unsigned char>> encoded;
  // Or its pixels, for a picture drawn in code: ARGB, rows from the top.
  std::shared_ptr<const std::vector<uint32_t>> pixels;
  // Every pixel fully covers what lies under it: drawn at full alpha it is copied, not blended.
  bool opaque = false;
  // Which renderer `native` belongs to (0: none); another renderer decodes its own copy.
  uint64_t nativeOwner = 0;
  // Frees `native` with the texture, unless its renderer has gone already.
  std::shared_ptr<void> nativeHandle;
  virtual ~Texture() = default;
};

// A rectangle of a texture with a pivot and a pixels-per-unit scale for the 2D world.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels, x/y from the texture's top-left
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from the bottom-left
  float pixelsPerUnit = 80;
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels, for stretchable UI
  bool placeholder = false;        // drawn in place of a picture that could not be loaded
  // Size in world units.
  Vector2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
