#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/DriverProcess.h"
#include "tools/structure/IncludeGraph.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// The game's own tree: no two files (a header with its source) need each other, no room includes
// a room it may not use, and the README's room table follows the build's order.
TEST(IncludeStructureTest, TheSourceTreeKeepsItsLayers) {
  structure::Tree tree = structure::ReadTree(NUMBLOOM_SOURCE_DIR);
  ASSERT_GT(tree.rooms.size(), 10u);
  ASSERT_GT(tree.files.size(), 300u);
  EXPECT_EQ(Joined(structure::Circles(tree)), "");
  EXPECT_EQ(Joined(structure::ForbiddenIncludes(tree)), "");
  EXPECT_EQ(Joined(structure::ReadmeDifferences(tree)), "");
}

class IncludeStructureFixtureTest : public ::testing::Test {
 protected:
  void Write(const std::string& file, const std::string& text) {
    auto path = dir.path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  testsupport::TempDir dir;
};

// A small tree with one of each fault: a circle through three files that is only visible when a
// header and its source count as one, a climb, a sideways step, and a room whose uses come from a
// variable (so it is allowed what the variable names).
TEST_F(IncludeStructureFixtureTest, FindsCirclesClimbsAndSideSteps) {
  Write("CMakeLists.txt",
        "set(LOW low)\n"
        "numbloom_room(low src/low)\n"
        "numbloom_room(left src/left USES low)\n"
        "# numbloom_room(ghost src/ghost)\n"
        "numbloom_room(right src/right\n"
        "              USES low)\n"
        "set(LOW low left)\n"
        "numbloom_room(top src/top USES ${LOW})\n");
  Write("README.md",
        "## Code layout\n| Room | Holds |\n|---|---|\n| `src/low` | a |\n| `src/right` | b |\n"
        "| `src/left` | c |\n| `src/top` | d |\n## Next\n| `src/other` | x |\n");
  Write("src/low/A.h", "#include \"src/low/B.h\"\n");
  Write("src/low/B.h", "#pragma once\n");
  Write("src/low/B.cpp", "#include \"src/low/B.h\"\n// a comment\n#include \"src/low/C.h\"\n");
  Write("src/low/C.h", "");
  Write("src/low/C.cpp", "#include <vector>\n#include \"src/low/A.h\"\n#include \"missing.h\"\n");
  Write("src/low/Climb.cpp", "#include \"src/left/L.h\"\n");
  Write("src/left/L.h", "#include \"src/low/B.h\"\n");
  Write("src/right/R.cpp", "#include \"src/left/L.h\"\n#include \"src/low/B.h\"\n");
  Write("src/top/T.cpp", "#include \"src/left/L.h\"\n#include \"src/low/C.h\"\n");

  structure::Tree tree = structure::ReadTree(dir.path());
  ASSERT_EQ(tree.rooms.size(), 4u);
  EXPECT_EQ(tree.rooms[3].uses, (std::vector<std::string>{"low", "left"}));

  EXPECT_EQ(Joined(structure::Circles(tree)),
            "circle: src/low/A -> src/low/B -> src/low/C -> src/low/A (src/low/A.h:1 includes "
            "src/low/B.h; src/low/B.cpp:3 includes src/low/C.h; src/low/C.cpp:2 includes "
            "src/low/A.h)\n");
  EXPECT_EQ(Joined(structure::ForbiddenIncludes(tree)),
            "src/low/Climb.cpp:1 includes src/left/L.h: climbs from src/low to src/left, which "
            "comes later\n"
            "src/right/R.cpp:1 includes src/left/L.h: src/right may not use src/left\n");
  EXPECT_EQ(Joined(structure::ReadmeDifferences(tree)),
            "README's room table lists src/low src/right src/left src/top; the build has src/low "
            "src/left src/right src/top\n");

  std::string text = structure::DrawText(tree);
  EXPECT_NE(text.find("  src/top -> src/low (1), src/left (1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  src/low -> src/left (1, FORBIDDEN)\n"), std::string::npos) << text;
  std::string dot = structure::DrawDot(tree);
  EXPECT_NE(dot.find("\"src/right\" -> \"src/left\" [label=1, color=red];"), std::string::npos)
      << dot;
  EXPECT_NE(dot.find("\"src/top\" -> \"src/low\" [label=1];"), std::string::npos) << dot;
  std::string inside = structure::DrawDot(tree, "src/low");
  EXPECT_NE(inside.find("\"C\" -> \"A\" [color=red];"), std::string::npos) << inside;
  EXPECT_NE(inside.find("\"Climb\";"), std::string::npos) << inside;
}

}  // namespace
