/*
 * Checks the renderer option through a table of argument lists: the default, both accepted values,
 * an unknown value and a missing value.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, RendererIsSoftwareUnlessAcceleratedIsAsked) {
  struct Case {
    std::vector<std::string> args;
    const char* renderer;  // nullptr: refused
  };
  const Case cases[] = {
      {{}, "software"},
      {{"--renderer", "software"}, "software"},
      {{"--renderer", "accelerated"}, "accelerated"},
      {{"--renderer", "gpu"}, nullptr},
      {{"--renderer"}, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = ParseOptions(c.args, error);
    // Names the last argument in a failure message, since all cases share the same assertions.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    if (c.renderer) {
      // Stops the test here on a refusal, before the empty result is dereferenced.
      ASSERT_TRUE(o);
      EXPECT_EQ(o->renderer, c.renderer);
    } else {
      EXPECT_FALSE(o);
      EXPECT_NE(error.find("--renderer"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace app
