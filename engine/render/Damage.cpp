#include "engine/render/Damage.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Above this many cells the middle of the lists is not aligned item by item: all of it is damaged.
constexpr size_t kMaxAlignCells = 1u << 18;

void Add(std::vector<PixelRect>& out, const PixelRect& r) {
  if (!r.Empty()) out.push_back(r);
}

// Marks which items of a and b sit in a longest common subsequence of their looks.
void Align(const DrawnItem* a, size_t n, const DrawnItem* b, size_t m, std::vector<char>& keepA,
           std::vector<char>& keepB) {
  std::vector<uint16_t> len((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> uint16_t& { return len[i * (m + 1) + j]; };
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      at(i, j) = a[i].look == b[j].look ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                                        : std::max(at(i + 1, j), at(i, j + 1));
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (a[i].look == b[j].look) {
      keepA[i++] = 1;
      keepB[j++] = 1;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
}

}  // namespace

std::vector<PixelRect> Damage::Between(const std::vector<DrawnItem>& before,
                                       const std::vector<DrawnItem>& after, const PixelRect& screen,
                                       size_t maxRects) {
  // Most frames change a few items in the middle: the same head and tail are skipped cheaply.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head].look == after[head].look)
    ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail].look == after[after.size() - 1 - tail].look)
    ++tail;
  size_t n = before.size() - head - tail, m = after.size() - head - tail;

  std::vector<PixelRect> rects;
  std::vector<char> keepA(n, 0), keepB(m, 0);
  if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMaxAlignCells && n < 65535 && m < 65535)
    Align(before.data() + head, n, after.data() + head, m, keepA, keepB);
  for (size_t i = 0; i < n; ++i)
    if (!keepA[i]) Add(rects, before[head + i].bounds.Intersect(screen));
  for (size_t j = 0; j < m; ++j)
    if (!keepB[j]) Add(rects, after[head + j].bounds.Intersect(screen));
  if (rects.empty()) return rects;

  // A damaged rectangle that cuts an item drawn by stretching grows to hold all of it; growing
  // can reach further such items, so repeat until nothing grows.
  Merge(rects, maxRects);
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto* list : {&before, &after})
      for (const DrawnItem& item : *list) {
        if (item.clipSafe) continue;
        PixelRect box = item.bounds.Intersect(screen);
        for (PixelRect& r : rects)
          if (r.Intersects(box) && !r.Contains(box)) {
            r = r.Union(box);
            grew = true;
          }
      }
    if (grew) Merge(rects, maxRects);
  }
  return rects;
}

void Damage::Merge(std::vector<PixelRect>& rects, size_t maxRects) {
  maxRects = std::max<size_t>(1, maxRects);
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Overlapping rectangles would draw their shared pixels twice; a union that adds little costs
  // less than another pass over the lists.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        PixelRect u = rects[i].Union(rects[j]);
        if (rects[i].Intersects(rects[j]) ||
            u.Area() <= (rects[i].Area() + rects[j].Area()) * 5 / 4 + 1024) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
      }
  }
  while (rects.size() > maxRects) {
    size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        long long waste = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (waste < best) {
          best = waste;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = rects[bi].Union(rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace engine
