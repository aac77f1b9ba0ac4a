#include "engine/core/Event.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EventTest, SubscriptionUnsubscribesWhenDestroyed) {
  Event<int> event;
  int sum = 0;
  {
    Subscription s = event.Subscribe([&](int v) { sum += v; });
    event.Invoke(2);
  }
  event.Invoke(5);
  EXPECT_EQ(sum, 2);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ChangesDuringRaiseApplyAfterIt) {
  Event<> event;
  int calls = 0;
  Subscription late;
  Subscription second;
  Subscription first = event.Subscribe([&] {
    ++calls;
    if (!late.Active()) late = event.Subscribe([&] { calls += 100; });
    second.Reset();  // removed during the raise: not called any more
  });
  second = event.Subscribe([&] { calls += 10; });
  event.Invoke();
  EXPECT_EQ(calls, 1);
  event.Invoke();  // the late handler is in from the next raise on
  EXPECT_EQ(calls, 102);
}

}  // namespace
}  // namespace engine
