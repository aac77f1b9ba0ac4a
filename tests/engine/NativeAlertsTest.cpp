/*
 * Checks that alerts are recorded as they are shown and that a presenter, while set, chooses the
 * button handed to the caller's callback.
 */
#include "engine/services/NativeAlerts.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NativeAlertsTest, RecordedAndAnsweredThroughThePresenter) {
  NativeAlerts::Take();
  int gotTag = -1, gotIndex = -1;
  // Picks the last button, so the two-button alert below is answered with index 1.
  NativeAlerts::presenter = [](const NativeAlerts::Shown& a) {
    return static_cast<int>(a.buttons.size()) - 1;
  };
  NativeAlerts::Show("Title", "Message", {"No", "Yes"}, 11, [&](int tag, int index) {
    gotTag = tag;
    gotIndex = index;
  });
  NativeAlerts::presenter = nullptr;
  // With no presenter the callback must stay silent; a call would turn gotTag into 99.
  NativeAlerts::Show("Quiet", "Nobody answers", {"Ok"}, 12, [&](int, int) { gotTag = 99; });
  EXPECT_EQ(gotTag, 11);
  EXPECT_EQ(gotIndex, 1);
  auto shown = NativeAlerts::Take();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"No", "Yes"}));
  EXPECT_EQ(shown[1].tag, 12);
  EXPECT_TRUE(NativeAlerts::Take().empty());
}

}  // namespace
}  // namespace engine
