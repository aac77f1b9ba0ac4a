#pragma once
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"

namespace engine::tweentest {

constexpr float kFrame = 1.0f / 60.0f;

// A private tween manager and a float for the tweens to animate, counting getter and setter calls.
class TweenFixture : public ::testing::Test {
 protected:
  struct Prop {
    float value = 0;
    int gets = 0, sets = 0;
  };

  TweenHandle To(Prop& p, float end, float duration) {
    return tweens
        .To([&p] { return ++p.gets, p.value; }, [&p](float v) { ++p.sets, p.value = v; }, end,
            duration)
        .SetEase(Ease::Linear);
  }
  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) tweens.Advance(dt, dt);
  }

  TweenManager tweens;
};

}  // namespace engine::tweentest
