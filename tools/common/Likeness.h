#pragma once
// How alike a compressed picture looks to its original, for the media packer (to choose a
// quality) and the asset test (to check what the game reads): the structural similarity (SSIM)
// of luma and of alpha, as pictures are usually compared, and also of each colour, counted a
// fifth: lossy WebP halves the colour resolution, which the eye forgives at sharp colour edges
// (blue there keeps an SSIM of about 0.9), while a shifted or smeared colour falls far below.
// 1 is the same picture; 0.98 and above looks the same (each colour then at 0.90 or more).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace likeness {

// Pixels as r, g, b, a bytes, rows from the top.
struct Rgba {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

inline constexpr double kLooksTheSame = 0.98;

// 0 when the sizes differ or a picture is empty.
inline double Likeness(const Rgba& a, const Rgba& b) {
  if (a.w != b.w || a.h != b.h || a.px.empty() || a.px.size() != b.px.size()) return 0;
  // Planes: luma (BT.601), alpha, red, green, blue; colours weighted by alpha, so what a fully
  // transparent pixel holds does not count.
  constexpr int kPlanes = 5, kWin = 8, kStep = 4;
  auto planes = [](const uint8_t* p, std::array<double, kPlanes>& v) {
    double alpha = p[3] / 255.0;
    v = {alpha * (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]), double(p[3]), alpha * p[0],
         alpha * p[1], alpha * p[2]};
  };
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  std::array<double, kPlanes> sum{};
  int windows = 0;
  std::array<double, kPlanes> va, vb;
  for (int y0 = 0; y0 + kWin <= a.h; y0 += kStep)
    for (int x0 = 0; x0 + kWin <= a.w; x0 += kStep) {
      std::array<double, kPlanes> ma{}, mb{}, saa{}, sbb{}, sab{};
      for (int y = y0; y < y0 + kWin; ++y)
        for (int x = x0; x < x0 + kWin; ++x) {
          size_t at = (static_cast<size_t>(y) * a.w + x) * 4;
          planes(&a.px[at], va);
          planes(&b.px[at], vb);
          for (int k = 0; k < kPlanes; ++k) {
            ma[k] += va[k];
            mb[k] += vb[k];
            saa[k] += va[k] * va[k];
            sbb[k] += vb[k] * vb[k];
            sab[k] += va[k] * vb[k];
          }
        }
      constexpr double n = kWin * kWin;
      for (int k = 0; k < kPlanes; ++k) {
        double mA = ma[k] / n, mB = mb[k] / n;
        double vA = saa[k] / n - mA * mA, vB = sbb[k] / n - mB * mB, cov = sab[k] / n - mA * mB;
        sum[k] +=
            ((2 * mA * mB + c1) * (2 * cov + c2)) / ((mA * mA + mB * mB + c1) * (vA + vB + c2));
      }
      ++windows;
    }
  if (windows == 0) return a.px == b.px ? 1 : 0;
  double worst = std::min(sum[0], sum[1]) / windows;
  for (int k = 2; k < kPlanes; ++k) worst = std::min(worst, 1 - (1 - sum[k] / windows) / 5);
  return worst;
}

}  // namespace likeness
