/*
 * Exercises EvaluateEase purely through its return values: exact results at and beyond both ends,
 * known points along individual curves, and which eases may leave the 0 to 1 range. The calls
 * share no state, so the tests can run in any order. Shape checks sample a curve at a fixed step
 * and keep the extremes or the previous sample.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  struct Params {
    float overshoot, period;
  };
  // The end values must hold whatever the shaping parameters are, including a period of 0.
  for (Params p : {Params{kDefaultOvershoot, 0}, Params{0.5f, 0.1f}, Params{3, 7}}) {
    for (int i = 0; i < kEaseCount; ++i) {
      Ease e = static_cast<Ease>(i);
      SCOPED_TRACE(testing::Message() << "ease " << i << " overshoot " << p.overshoot);
      // Compared exactly: a curve that only comes within rounding of its end value fails here.
      EXPECT_EQ(EvaluateEase(e, 0, p.overshoot, p.period), 0.0f);
      EXPECT_EQ(EvaluateEase(e, 1, p.overshoot, p.period), 1.0f);
      // Out-of-range progress clamps rather than extrapolating.
      EXPECT_EQ(EvaluateEase(e, -0.5f, p.overshoot, p.period), 0.0f);
      EXPECT_EQ(EvaluateEase(e, 1.5f, p.overshoot, p.period), 1.0f);
    }
  }
}

TEST(EaseTest, KnownMidValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Some worked points: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutExpo at 0.1 is 1 - 2^-1 = 0.5,
  // and OutBounce at 1/2.75 is the first touch of the end value.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1 / 3.0f, 0.5f},
      {Ease::InQuint, 0.5f, 1 / 32.0f},   {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::OutExpo, 0.1f, 0.5f},        {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, BackAndElasticLeaveTheUnitRange) {
  // Each extreme starts at the opposite resting value, so only a sampled point can push it past a
  // limit.
  float inBackMin = 1, outBackMax = 0, outElasticMax = 0;
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.0f;
    inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
    outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
    outElasticMax = std::max(outElasticMax, EvaluateEase(Ease::OutElastic, t));
  }
  EXPECT_LT(inBackMin, -0.05f);
  EXPECT_GT(outBackMax, 1.05f);
  EXPECT_GT(outElasticMax, 1.05f);
  // A bigger overshoot pulls back further.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 4), EvaluateEase(Ease::InBack, 0.3f));
}

TEST(EaseTest, FlashesDipButStayInRange) {
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(static_cast<int>(e));
    bool dipped = false;
    float last = 0;
    for (int i = 1; i < 200; ++i) {
      float v = EvaluateEase(e, i / 200.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      // One sample lower than the sample before it is enough to count as a dip.
      dipped |= v < last;
      last = v;
    }
    EXPECT_TRUE(dipped);
  }
  // In accelerates, Out decelerates: compare at the flash points, where no dip applies.
  EXPECT_NEAR(EvaluateEase(Ease::InFlash, 1 / 3.0f), 1 / 9.0f, 1e-5f);
  // Out mirrors In: 1 - (1 - 1/3)^2 = 5/9, where In gives (1/3)^2 = 1/9.
  EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 1 / 3.0f), 5 / 9.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
