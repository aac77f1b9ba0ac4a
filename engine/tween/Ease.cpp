/*
 * Turns linear progress into eased progress without keeping any state. EvaluateEase first pins
 * both ends, then one switch picks a closed formula or a helper for the curve's family. Helpers
 * describe a single direction where they can, and the other variants come from mirroring: Out(t)
 * is 1 - In(1 - t), and InOut plays In at half size followed by its mirror image.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal steepness, each shifted so that neighbours meet at 1. The first reaches
// 7.5625 / 2.75² = 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 before
// returning to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
  // t runs 0..1 towards the wobbling start of an InElastic curve.
  float a = amplitude < 1 ? 1 : amplitude;
  // The phase shift makes the wave hit exactly 1 at t = 1, where the sine equals -1/a. It needs a
  // >= 1, or asin would have no real result.
  float s = period / (2 * kPi) * std::asin(1 / a);
  float u = t - 1;
  return -(a * std::exp2(10 * u) * std::sin((u - s) * (2 * kPi) / period));
}

// Flashes: the value climbs along a base curve but dips back towards zero between `count` evenly
// spaced flash points, the dips fading out so the curve settles exactly on 1. The base curve is
// linear (Flash), accelerating (InFlash), decelerating (OutFlash) or both (InOutFlash).
float Flashes(float base, float t, float period) {
  // Rounding can give 0, as for a period of 0.3, so the count is raised to 1 afterwards.
  float count = period > 0 ? std::round(period) : 3.0f;
  if (count < 1) count = 1;
  // With count 2 at t = 0.25 the sine is 1 and the dip 0.75, leaving a quarter of the base value.
  float dip = std::fabs(std::sin(count * kPi * t)) * (1 - t);
  return base * (1 - dip);
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) {
  return Power(t, n);
}
float OutPow(float t, int n) {
  return 1 - Power(1 - t, n);
}
// Both halves meet at 0.5. For n = 2, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) {
  if (t < 0.5f) return Power(2 * t, n) / 2;
  return 1 - Power(2 - 2 * t, n) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  // Some formulas only come near their ends (InExpo would give 2^-10, about 0.001, at 0), so exact
  // ends depend on these two returns. They also keep the square roots of the Circ curves from
  // going negative.
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
      return Elastic(t, overshoot, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
      return 1 - Elastic(1 - t, overshoot, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f;
      if (t < 0.5f) return Elastic(2 * t, overshoot, p) / 2;
      return 1 - Elastic(2 - 2 * t, overshoot, p) / 2;
    }
    case Ease::InBack:
      // The square term wins while t is small: the default overshoot pulls back to about -0.1 near
      // t = 0.42.
      return (overshoot + 1) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the larger factor keeps the default pull-back at
      // about 0.1.
      float s = overshoot * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return Flashes(t, t, period);
    case Ease::InFlash:
      return Flashes(InPow(t, 2), t, period);
    case Ease::OutFlash:
      return Flashes(OutPow(t, 2), t, period);
    case Ease::InOutFlash:
      return Flashes(InOutPow(t, 2), t, period);
  }
  return t;
}

}  // namespace engine
