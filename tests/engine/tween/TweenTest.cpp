/*
 * Drives the tween manager by hand and checks what the animated values, callbacks and handles show
 * afterwards. GoogleTest builds a new fixture for each test, so tweens don't carry over from one
 * test to the next. A tween starts through To, Rotate, Shake or a sequence and moves when Advance
 * is given scaled and unscaled seconds, mostly by way of Run. The lambdas hold references to local
 * variables, so a tween must be finished or dead before its locals go if the manager is advanced
 * again.
 */
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

using tweentest::kFrame;

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, LinearHitsEndExactlyAndCompletesOnceOnTheLastFrame) {
  // 1/50 as a float is a hair short, so fifty frames sum to just under a second.
  for (int hz : {60, 50}) {
    SCOPED_TRACE(hz);
    float dt = 1.0f / static_cast<float>(hz);
    Prop p{.value = 2};
    int completes = 0, kills = 0, completeFrame = -1, frame = 0;
    // OnComplete copies the loop counter through a reference, so completeFrame records the frame
    // in which the callback ran.
    TweenHandle h =
        To(p, 10, 1).OnComplete([&] { ++completes, completeFrame = frame; }).OnKill([&] {
          ++kills;
        });
    EXPECT_EQ(h.Duration(), 1.0f);
    // Runs half as long again as the tween lasts, 90 frames at 60 Hz, so a second completion or a
    // late setter call would show in the counts.
    for (frame = 1; frame <= hz * 3 / 2; ++frame) {
      Run(1, dt);
      if (frame == hz / 2) {
        EXPECT_NEAR(p.value, 6, 1e-4f);
        EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-5f);
      }
    }
    EXPECT_EQ(completeFrame, hz);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(p.gets, 1);
    // One write per frame up to the end: the finishing frame writes the end value once, and the
    // spare frames write nothing.
    EXPECT_EQ(p.sets, hz);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    h.Kill();  // gone: a no-op
  }
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItBegins) {
  Prop p;
  To(p, 10, 1).SetDelay(0.5f);
  Run(1, 0.25f);
  EXPECT_EQ(p.gets + p.sets, 0);
  p.value = 4;   // changed while the tween waits
  // The delay uses 0.25 s of this step and the play gets the other 0.25 s. The start is read only
  // now, so the value is 4 + (10 - 4) * 0.25 = 5.5.
  Run(1, 0.5f);  // 0.75 s: a quarter of a play
  EXPECT_EQ(p.gets, 1);
  EXPECT_NEAR(p.value, 5.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstAdvance) {
  Prop p;
  bool done = false;
  To(p, 3, 0).OnComplete([&] { done = true; });
  // An advance of no time is enough to finish a tween of no length, and the end value must still
  // be written.
  Run(1, 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(p.value, 3.0f);
}

TEST_F(TweenTest, LoopsCarryOvershootIntoTheNextPlay) {
  struct Case {
    LoopType type;
    int loops;
    float dt;
    std::vector<float> expected;  // after each frame
  };
  // Time past the end of a play counts towards the next. Restart at 0.4 s reaches 1.2 s on the
  // third frame, 0.2 into play two, hence 2; at 2.0 s it already shows the start of play three.
  // Incremental begins its second play at 10, so 1.5 s gives 15.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.4f, {4, 8, 2, 6, 0, 4, 8, 10}},
      {LoopType::Yoyo, 2, 0.75f, {7.5f, 5, 0}},
      {LoopType::Yoyo, 3, 0.75f, {7.5f, 5, 2.5f, 10}},
      {LoopType::Incremental, 2, 0.75f, {7.5f, 15, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
    Prop p;
    int completes = 0;
    TweenHandle h = To(p, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    for (float want : c.expected) {
      // Checked before each step, so completion may come only in the last listed frame.
      EXPECT_EQ(completes, 0);
      Run(1, c.dt);
      EXPECT_NEAR(p.value, want, 1e-4f);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, YoyoEndsExactlyOnTheStartValue) {
  Prop p{.value = 0.1f};
  To(p, 0.7f, 0.3f).SetEase(Ease::OutQuad).SetLoops(4, LoopType::Yoyo);
  // Four plays of 0.3 s take 72 frames. The comparison is exact, so the last backward play must
  // land on the stored start value without rounding error.
  Run(200);
  EXPECT_EQ(p.value, 0.1f);
}

TEST_F(TweenTest, ForeverLoopsNeverCompleteUntilAskedTo) {
  Prop p;
  int completes = 0;
  TweenHandle h = To(p, 10, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  EXPECT_TRUE(std::isinf(h.Duration()));
  // 100 seconds is 200 whole plays, so the next one runs forward again.
  Run(6000);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(h.IsPlaying());
  Run(45);  // a quarter second into an odd play, heading back
  // Completing an endless tween finishes the play it is in. This one is heading back, so it lands
  // on 0, not 10.
  h.Complete();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(p.value, 0.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PausedAndUnscaledTweens) {
  Prop scaled, unscaled;
  TweenHandle a = To(scaled, 10, 1);
  To(unscaled, 10, 1).SetUpdate(true);
  tweens.Advance(0, 0.5f);  // the game is paused; menus still move
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_NEAR(unscaled.value, 5, 1e-5f);
  a.Pause();
  EXPECT_FALSE(a.IsPlaying());
  tweens.Advance(0.5f, 0.5f);
  EXPECT_EQ(scaled.value, 0.0f);
  a.Play();
  // Only the time since Play counts: the half second spent paused is not made up, so the value is
  // 5 and not 10.
  tweens.Advance(0.5f, 0.5f);
  EXPECT_NEAR(scaled.value, 5, 1e-5f);
}

TEST_F(TweenTest, RelativeAndFrom) {
  Prop rel{.value = 3}, from{.value = 3};
  To(rel, 2, 1).SetRelative();
  To(from, 8, 1).From();
  // A step of no time shows the jump of From by itself, before any movement could blur it.
  Run(1, 0);
  EXPECT_EQ(from.value, 8.0f);  // jumps to the from value at once
  Run(1, 1);
  EXPECT_EQ(rel.value, 5.0f);
  EXPECT_EQ(from.value, 3.0f);
}

TEST_F(TweenTest, VectorAndColorMoveEveryComponent) {
  Vector3 pos{1, 2, 3};
  Color color = Color::Black();
  tweens.To([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3{3, 0, 3}, 1)
      .SetEase(Ease::Linear);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1)
      .SetEase(Ease::Linear);
  Run(1, 0.5f);
  EXPECT_NEAR(pos.x, 2, 1e-5f);
  EXPECT_NEAR(pos.y, 1, 1e-5f);
  EXPECT_EQ(pos.z, 3.0f);
  EXPECT_NEAR(color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(color.g, 0.25f, 1e-5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
  Run(1, 0.5f);
  EXPECT_EQ(pos, (Vector3{3, 0, 3}));
  EXPECT_EQ(color, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWholeWay) {
  struct Case {
    RotateMode mode;
    float from, to, halfway;
  };
  // Fast takes the shorter arc: 350 to 10 is +20 through 360, and 0 to 359 is -1. FastBeyond360
  // uses the plain difference, so 350 to 10 turns back by 340 and is at 180 halfway.
  const Case cases[] = {
      {RotateMode::Fast, 350, 10, 360},         {RotateMode::Fast, 10, 350, 0},
      {RotateMode::Fast, 0, 359, -0.5f},        {RotateMode::FastBeyond360, 0, 359, 179.5f},
      {RotateMode::FastBeyond360, 0, 720, 360}, {RotateMode::FastBeyond360, 350, 10, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from << " -> " << c.to << " mode " << static_cast<int>(c.mode));
    float angle = c.from;
    tweens.Rotate([&] { return angle; }, [&](float a) { angle = a; }, c.to, 1, c.mode)
        .SetEase(Ease::Linear);
    Run(1, 0.5f);
    EXPECT_NEAR(angle, c.halfway, 1e-3f);
    Run(1, 0.5f);
    // The final angle is the one asked for, 10 and not 370, even when the path ran past 360.
    EXPECT_EQ(angle, c.to);
  }
}

TEST_F(TweenTest, KillByTargetAndIsTweening) {
  int a = 0, b = 0;  // stand-ins for two objects
  Prop pa1, pa2, pb;
  bool killedA = false;
  To(pa1, 10, 1).SetTarget(&a).OnKill([&] { killedA = true; });
  To(pb, 10, 1).SetTarget(&b);
  SequenceHandle seq = tweens.Sequence();
  seq.Append(To(pa2, 10, 1).SetTarget(&a));
  Run(1, 0.5f);
  EXPECT_TRUE(tweens.IsTweening(&a));
  // The count takes in the tween nested in the sequence as well as the free one.
  EXPECT_EQ(tweens.Kill(&a), 2);
  EXPECT_TRUE(killedA);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_TRUE(tweens.IsTweening(&b));
  Run(1, 0.25f);
  EXPECT_NEAR(pa1.value, 5, 1e-5f);
  EXPECT_NEAR(pa2.value, 5, 1e-5f);
  EXPECT_NEAR(pb.value, 7.5f, 1e-5f);
  EXPECT_TRUE(seq.IsActive());  // the sequence itself had no target

  EXPECT_EQ(tweens.Kill(&b, true), 1);  // completing jumps to the end
  EXPECT_EQ(pb.value, 10.0f);
}

TEST_F(TweenTest, DeadTargetStopsTheTweenWithoutTouchingIt) {
  bool alive = true;
  int target = 0;
  Prop running, waiting;
  int callbacks = 0;
  auto count = [&] { ++callbacks; };
  TweenHandle a = To(running, 10, 1).SetTarget(&target, [&] { return alive; }).OnComplete(count);
  a.OnKill(count);
  To(waiting, 10, 1).SetDelay(1).SetTarget(&target, [&] { return alive; });
  Run(1, 0.5f);
  int sets = running.sets;
  alive = false;
  // Reaches 2 s, well past the waiting tween's 1 s delay, so a missed check of its target would
  // show up as a getter or setter call.
  Run(3, 0.5f);
  EXPECT_EQ(running.sets, sets);
  EXPECT_EQ(waiting.gets + waiting.sets, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&target));
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksIsSafe) {
  Prop p, q, r;
  // Declared ahead of the tweens because the callbacks capture them by reference. They are filled
  // in by the time Advance first runs a callback.
  TweenHandle self, other, follow;
  int followUps = 0;
  // Kills itself from OnUpdate: stops right there.
  self = To(p, 10, 1).OnUpdate([&] { self.Kill(); });
  // Completes by killing with complete = true from its own update.
  other = To(q, 10, 1).OnUpdate([&] { other.Kill(true); });
  // Starts a follow-up tween when done; that one only moves from the next frame on.
  To(r, 10, 0.5f).OnComplete([&] {
    ++followUps;
    follow = To(r, 0, 0.5f).OnComplete([&] { tweens.KillAll(); });
  });
  Run(1, 0.5f);
  EXPECT_NEAR(p.value, 5, 1e-5f);
  EXPECT_EQ(q.value, 10.0f);
  EXPECT_EQ(r.value, 10.0f);
  EXPECT_TRUE(follow.IsActive());
  // Half of the follow-up's 0.5 s: from 10 to 0 it is at 5. Had it also moved in the frame that
  // created it, it would be over by now.
  Run(1, 0.25f);
  EXPECT_NEAR(p.value, 5, 1e-5f);
  EXPECT_NEAR(r.value, 5, 1e-5f);
  // The first of these frames ends the follow-up, whose callback calls KillAll while the manager
  // is still advancing.
  Run(3, 0.25f);
  EXPECT_EQ(r.value, 0.0f);
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheirManager) {
  TweenHandle h;
  {
    TweenManager local;
    float v = 0;
    h = local.To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  h.SetEase(Ease::InQuad).Kill();
  EXPECT_EQ(h.Elapsed(), 0.0f);
}

TEST_F(TweenTest, ShakeJittersAndEndsOnTheStartValue) {
  auto run = [&](uint64_t seed) {
    Random::Seed(seed);
    Vector3 pos{5, 5, 1};
    std::vector<Vector3> path;
    tweens.Shake([&] { return pos; }, [&](Vector3 v) { pos = v; }, 0.5f, 2.0f);
    // The shake lasts 30 frames; the other ten record it at rest and make sure it is over before
    // pos goes out of scope.
    for (int i = 0; i < 40; ++i) {
      Run(1);
      path.push_back(pos);
    }
    EXPECT_EQ(pos, (Vector3{5, 5, 1}));
    return path;
  };
  std::vector<Vector3> path = run(7);
  float farthest = 0;
  for (const Vector3& v : path) {
    farthest = std::max(farthest, Vector3::Distance(v, {5, 5, 1}));
    EXPECT_EQ(v.z, 1.0f);  // a float strength shakes in the xy plane only
  }
  // The lower bound proves that it really moved, the upper one that the strength caps the distance
  // from the start.
  EXPECT_GT(farthest, 0.5f);
  EXPECT_LE(farthest, 2.0f + 1e-4f);
  EXPECT_EQ(run(7), path);  // seeded: the same shake again
}

}  // namespace
}  // namespace engine

namespace engine::tweentest {
namespace {

class OwnedTweenTest : public TweenFixture {};

// A tween kept as an owned member stops when the member goes, without its end callback; one the
// member stopped pointing at runs on.
TEST_F(OwnedTweenTest, GoesWithItsOwner) {
  Prop kept, left;
  int completions = 0;
  {
    OwnedTween member = To(left, 1, 1.0f);
    // Assigning lets go of the first tween without killing it, which is why left still reaches 1
    // below.
    member = To(kept, 1, 1.0f).OnComplete([&] { ++completions; });
    Run(6);
  }
  // Two seconds, long enough for either tween to finish. The kept one had only 0.1 s before its
  // owner went, so it stays near 0.1.
  Run(120);
  EXPECT_GT(kept.value, 0);
  EXPECT_LT(kept.value, 0.2f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(left.value, 1);
}

}  // namespace
}  // namespace engine::tweentest
