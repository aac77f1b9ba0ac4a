#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class SpriteRenderer;
class TextMesh;
class Transform;

// What one camera draws: its clear colour and its items in screen pixels, back to front.
struct CameraPass {
  bool clear = true;
  Color background = Color::Black();
  DrawList list;
};

// Everything one frame shows: the world cameras by depth, then the UI.
struct RenderFrame {
  std::vector<CameraPass> passes;
  DrawList ui;
  // Cheap fingerprint of the picture; equal hashes mean nothing visible changed.
  uint64_t Hash() const;
};

// Turns the live scene into draw lists. Backend independent: the backends only rasterise.
class Renderer {
 public:
  // Collects the world for every enabled camera, then asks DrawList::uiCollector() for the UI.
  static void Collect(RenderFrame& out);

  // One component seen through a camera; false when there is nothing to draw.
  static bool MakeSpriteItem(const SpriteRenderer& renderer, const Camera& camera, DrawItem& out);
  static bool MakeTextItem(const TextMesh& text, const Camera& camera, DrawItem& out);

  // Hash of everything that decides an item's pixels (or a camera's clear colour): equal looks
  // draw equal pixels at the same output scale.
  static uint64_t LookOf(const DrawItem& item);
  static uint64_t LookOf(Color clear);

  // Sum of the x and y tilts up the hierarchy; they only foreshorten flat things.
  static Vector2 WorldTilt(const Transform& transform);
};

}  // namespace engine
