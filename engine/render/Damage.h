#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A rectangle of output pixels, top-left origin. Empty when w or h is not positive.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(w) * h; }
  bool Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool Contains(const PixelRect& o) const {
    return o.Empty() || (x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h);
  }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// One drawn thing as the screen saw it: what it looked like (a hash of everything that decides its
// pixels), where it landed, and whether a clip rectangle can cut it without changing the pixels it
// keeps (a stretched copy samples differently once clipped, so it is always drawn whole).
struct DrawnItem {
  uint64_t look = 0;
  PixelRect bounds;
  bool clipSafe = true;
  // Hides everything under it within its bounds (a clear, an opaque picture copied whole).
  bool opaque = false;
  // Keeps the picture alive while the look is compared, so its address is not reused by another.
  std::shared_ptr<const void> holds;
};

// Which parts of the screen changed between two frames, each given as its draw list in order.
//
// Items that appear in both lists, unchanged and in the same order among themselves, leave their
// pixels alone; every other item damages its bounds (its old bounds when it left or changed, its
// new bounds when it arrived or changed). A pixel outside all damaged bounds is covered by the
// same items in the same order in both frames, so it is the same pixel.
class Damage {
 public:
  // Damaged rectangles, merged into at most `maxRects`, clipped to `screen`, grown so that no item
  // that cannot be clipped is cut. Empty when nothing changed.
  static std::vector<PixelRect> Between(const std::vector<DrawnItem>& before,
                                        const std::vector<DrawnItem>& after,
                                        const PixelRect& screen, size_t maxRects = 8);

  // Joins rectangles that overlap or whose union wastes little, then the cheapest pairs until at
  // most `maxRects` remain.
  static void Merge(std::vector<PixelRect>& rects, size_t maxRects);
};

}  // namespace engine
