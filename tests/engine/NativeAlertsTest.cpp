/*
 * Drives native alerts from both ends: Show hands each alert to a replaceable presenter with a
 * callback, the test calls that callback when it likes, and Take then returns what was shown.
 */
#include "engine/services/NativeAlerts.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

namespace engine {
namespace {

// Show returns at once; the answer comes whenever the presenter has one.
TEST(NativeAlertsTest, RecordedAndAnsweredLaterThroughThePresenter) {
  World world;
  int gotTag = -1, gotIndex = -1;
  std::function<void(int)> pending;
  NativeAlerts::presenter() = [&](const NativeAlerts::Shown&, std::function<void(int)> answer) {
    pending = std::move(answer);
  };
  NativeAlerts::Show("Title", "Message", {"No", "Yes"}, 11, [&](int tag, int index) {
    gotTag = tag;
    gotIndex = index;
  });
  EXPECT_EQ(gotTag, -1);
  ASSERT_TRUE(pending);
  pending(1);
  NativeAlerts::Show("Closed", "", {"Ok"}, 13, [&](int, int) { gotTag = 98; });
  pending(-1);  // gone without a button: no answer
  // The lambda refers to the local pending, so it must not stay installed past this test.
  NativeAlerts::presenter() = nullptr;
  NativeAlerts::Show("Quiet", "Nobody answers", {"Ok"}, 12, [&](int, int) { gotTag = 99; });
  EXPECT_EQ(gotTag, 11);
  EXPECT_EQ(gotIndex, 1);
  // Alerts without an answer or a presenter are recorded too, and Take empties the record.
  auto shown = NativeAlerts::Take();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"No", "Yes"}));
  EXPECT_EQ(shown[2].tag, 12);
  EXPECT_TRUE(NativeAlerts::Take().empty());
}

}  // namespace
}  // namespace engine
