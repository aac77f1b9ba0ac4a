#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Maps progress t01 in [0, 1] (clamped) to eased progress. Every curve is exactly 0 at 0 and 1 at
// 1; Back, Elastic and Bounce leave [0, 1] in between.
// - Back: overshootOrAmplitude is how far it pulls back / overshoots.
// - Elastic: overshootOrAmplitude is the amplitude (values below 1 act as 1), period the wave
// length
//   in progress units (0 picks 0.3, or 0.45 for InOut).
// - Flash family: period is the number of flashes (0 picks 3, rounded to a whole number).
float EvaluateEase(Ease ease, float t01, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0.0f);

}  // namespace engine
