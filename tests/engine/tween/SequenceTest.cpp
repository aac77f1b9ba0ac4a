/*
 * Drives sequences through the fixture's manager in fixed time steps and checks when their tweens
 * and callbacks take effect. Each test builds a timeline by chaining calls, advances it with Run,
 * then compares animated values, callback counts and handle state. Callbacks capture locals by
 * reference, so those locals must outlive every Run that may fire them. Step sizes and frame
 * counts are chosen together so that the checks fall on known points of the timeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class SequenceTest : public tweentest::TweenFixture {};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTiming) {
  Prop a, b;
  int frame = 0, callbackFrame = -1, completeFrame = -1;
  SequenceHandle seq = tweens.Sequence();
  seq.Append(To(a, 10, 1))   // 0 .. 1
      .Join(To(b, 4, 0.5f))  // 0 .. 0.5, alongside
      .AppendInterval(0.5f)  // 1 .. 1.5
      .AppendCallback([&] { callbackFrame = frame; })
      .Append(To(a, 20, 1))  // 1.5 .. 2.5, starting from where the first left a
      .OnComplete([&] { completeFrame = frame; });
  // The joined tween lies inside the first one and adds no length: 1 + 0.5 + 1 = 2.5.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  // The callbacks read the loop variable by reference, so each records the frame being advanced.
  // At 0.1 s a frame, 1.5 s is frame 15 and 2.5 s is frame 25; the frames after that would
  // overwrite completeFrame if completion fired twice.
  for (frame = 1; frame <= 30; ++frame) {
    Run(1, 0.1f);
    if (frame == 5) {
      EXPECT_NEAR(a.value, 5, 1e-4f);
      EXPECT_EQ(b.value, 4.0f);
    }
    // 1.2 s lies in the interval, where the finished first tween must leave its end value alone.
    if (frame == 12) {
      EXPECT_EQ(a.value, 10.0f);
    }
    if (frame == 20) {
      EXPECT_NEAR(a.value, 15, 1e-4f);
    }
  }
  EXPECT_EQ(callbackFrame, 15);
  EXPECT_EQ(completeFrame, 25);
  EXPECT_EQ(a.value, 20.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertAndPrependInterval) {
  Prop a;
  std::string log;
  SequenceHandle seq = tweens.Sequence();
  seq.Insert(1, To(a, 10, 1))
      .InsertCallback(0.5f, [&] { log += "c"; })
      .PrependInterval(1);  // tween now at 2 .. 3, callback at 1.5
  EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
  // 1.5 s reaches the shifted callback but not the tween, whose getter must stay unread until it
  // begins.
  Run(3, 0.5f);
  EXPECT_EQ(log, "c");
  EXPECT_EQ(a.gets, 0);
  // 2.5 s in total, halfway through the tween at its shifted place.
  Run(2, 0.5f);
  EXPECT_NEAR(a.value, 5, 1e-5f);
}

TEST_F(SequenceTest, LoopsReplayTweensAndCallbacks) {
  struct Case {
    LoopType type;
    // 1.25 s is a quarter into the second play: Restart gives 2.5 on the way up, Yoyo 10 - 2.5 =
    // 7.5 on the way back.
    float atOneAndAQuarter, atEnd;
    int startCalls, endCalls;
  };
  // Restart rewinds and replays; Yoyo plays back, so the end callback fires once at the turn and
  // the start callback again on arriving back.
  const Case cases[] = {{LoopType::Restart, 2.5f, 10, 2, 2}, {LoopType::Yoyo, 7.5f, 0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Prop a;
    int startCalls = 0, endCalls = 0, completes = 0;
    // No handle is kept here; the manager alone keeps the sequence running.
    tweens.Sequence()
        .AppendCallback([&] { ++startCalls; })
        .Append(To(a, 10, 1))
        .AppendCallback([&] { ++endCalls; })
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completes; });
    Run(5, 0.25f);
    EXPECT_NEAR(a.value, c.atOneAndAQuarter, 1e-5f);
    // Runs on to 3.75 s, well past the end at 2 s, so a callback fired too often would show in the
    // counts.
    Run(10, 0.25f);
    EXPECT_EQ(a.value, c.atEnd);
    EXPECT_EQ(startCalls, c.startCalls);
    EXPECT_EQ(endCalls, c.endCalls);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(SequenceTest, RestartPutsChainedTweensBackToTheFirstStart) {
  Prop a;
  tweens.Sequence()
      .AppendInterval(0.5f)
      .Append(To(a, 10, 0.5f))
      .Append(To(a, 20, 0.5f))
      .SetLoops(2);
  Run(7, 0.25f);  // 1.75 s: in the leading interval of the second play
  // Both tweens animate the same value, so the rewind has to end on the start of the first one, 0,
  // and not on the 10 the second one started from.
  EXPECT_EQ(a.value, 0.0f);
  // 3 s in total, the exact end of two plays of 1.5 s.
  Run(5, 0.25f);
  EXPECT_EQ(a.value, 20.0f);
}

TEST_F(SequenceTest, CallbackCompletingItsSequenceRunsTheRestOnce) {
  Prop a;
  int first = 0, last = 0, completes = 0;
  SequenceHandle seq = tweens.Sequence();
  // Complete is called while the sequence is in the middle of its own step, so the remaining
  // entries must run once, not a second time when that step resumes.
  seq.AppendCallback([&] {
       ++first;
       seq.Complete();
     })
      .Append(To(a, 10, 1))
      .AppendCallback([&] { ++last; })
      .OnComplete([&] { ++completes; });
  // A quarter second alone would leave the tween far short of 10, so the end value must come from
  // Complete.
  Run(1, 0.25f);
  EXPECT_EQ(a.value, 10.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ForeverLoopingSequenceKeepsGoing) {
  Prop a;
  int passes = 0, completes = 0;
  SequenceHandle seq = tweens.Sequence();
  seq.Append(To(a, 10, 0.5f)).AppendCallback([&] { ++passes; }).SetLoops(-1).OnComplete([&] {
    ++completes;
  });
  Run(600, 1.0f / 60);  // ten seconds, twenty passes
  // Each pass takes 30 frames and the twentieth ends on the last frame, so time lost at a loop
  // turn would drop a pass.
  EXPECT_EQ(passes, 20);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, NestedSequencesInOneStepOrFrameByFrame) {
  // A step of 10 s crosses both plays of both levels at once; 0.25 s visits them frame by frame.
  // The final state must be the same.
  for (float dt : {10.0f, 0.25f}) {
    SCOPED_TRACE(dt);
    Prop a;
    int innerCalls = 0, completes = 0;
    SequenceHandle inner = tweens.Sequence();
    inner.Append(To(a, 10, 1)).AppendCallback([&] { ++innerCalls; });
    SequenceHandle outer = tweens.Sequence();
    outer.Append(inner)
        .Append(To(a, 0, 1))  // 1 .. 2, from 10 back to 0
        .SetLoops(2)
        .OnComplete([&] { ++completes; });
    // The nested sequence counts with its full length: (1 + 1) * 2 loops = 4.
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
    if (dt < 1) {
      Run(2, dt);
      EXPECT_NEAR(a.value, 5, 1e-5f);
      Run(4, dt);
      EXPECT_NEAR(a.value, 5, 1e-5f);  // 1.5 s: the second tween, halfway back
      Run(4, dt);
      EXPECT_NEAR(a.value, 5, 1e-5f);  // 2.5 s: the inner one again after the restart
    }
    Run(16, dt);
    EXPECT_EQ(a.value, 0.0f);
    // One call for each play of the outer sequence, even when a single step spans them both.
    EXPECT_EQ(innerCalls, 2);
    EXPECT_EQ(completes, 1);
    // The inner sequence must not outlive the outer one that plays it.
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(SequenceTest, CallbackKillingItsSequenceOrTargetStopsTheRest) {
  Prop a1, b1, a2, b2;
  bool alive = true;
  int sequenceTarget = 0, kills = 0, completes = 0;
  SequenceHandle selfKilling = tweens.Sequence();
  selfKilling.Append(To(a1, 10, 1))
      .AppendCallback([&] { selfKilling.Kill(); })
      .Append(To(b1, 10, 1))
      .OnKill([&] { ++kills; })
      .OnComplete([&] { ++completes; });
  tweens.Sequence()
      .Append(To(a2, 10, 1))
      .AppendCallback([&] { alive = false; })  // e.g. the callback destroys the object
      .Append(To(b2, 10, 1))
      .SetTarget(&sequenceTarget, [&] { return alive; })
      .OnComplete([&] { ++completes; });
  // 5 s exceeds both timelines, so only the kill and the dead target can keep the second tweens
  // from running.
  Run(1, 5);  // everything in one frame
  EXPECT_EQ(a1.value, 10.0f);
  EXPECT_EQ(a2.value, 10.0f);
  // Neither read nor written: the later tweens must not even fetch a start value.
  EXPECT_EQ(b1.gets + b1.sets + b2.gets + b2.sets, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(selfKilling.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&sequenceTarget));
}

TEST_F(SequenceTest, ChildWithDeadTargetStopsAloneAndTweensCantJoinTwice) {
  Prop a, b;
  bool alive = true;
  int target = 0;
  // The liveness check belongs to this child alone, not to the sequence it is appended to.
  TweenHandle child = To(a, 10, 1).SetTarget(&target, [&] { return alive; });
  SequenceHandle seq = tweens.Sequence();
  seq.Append(child).Join(To(b, 10, 1));
  SequenceHandle other = tweens.Sequence();
  other.Append(child);  // already in a sequence: refused
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  Run(1, 0.5f);
  alive = false;
  // The child stops at its halfway value of 5 while its neighbour plays to the end, and the
  // stopped child must not hold up completion of the sequence.
  Run(1, 0.5f);
  EXPECT_NEAR(a.value, 5, 1e-5f);
  EXPECT_EQ(b.value, 10.0f);
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(seq.IsActive());  // completed
}

}  // namespace
}  // namespace engine
