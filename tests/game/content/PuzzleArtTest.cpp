/*
 * Checks where puzzle pictures come from, using the test asset folder. AtlasImageLoader hands out
 * normal and daily bonus icons that share a few textures, while PuzzleArt tells whether a
 * completed picture can be had, built in or through the bundleHasSprite hook.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/content/AtlasImageLoader.h"
#include "game/content/PuzzleArt.h"

namespace {

class PuzzleArtTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture, and with it the world member, before SetUp runs, so the
  // asset root is set with that world in place.
  void SetUp() override {
    engine::SetLogToStderr(false);
    engine::Resources::SetAssetRoot(NUMBLOOM_TEST_ASSETS);
  }
  engine::World world;  // its asset folder and bundle stand-in are this test's own
};

TEST_F(PuzzleArtTest, IconsOfAllPuzzlesComeFromAFewSharedAtlases) {
  auto icons = AtlasImageLoader::BuiltIn();
  ASSERT_FALSE(icons->atlases().empty());
  // This has to be checked before the first request for daily atlases or sprites below, which may
  // load them.
  EXPECT_FALSE(icons->dailyBonusIconsLoaded()) << "decoded before a daily icon was asked for";
  ASSERT_FALSE(icons->dailyBonusIconsAtlases().empty());
  EXPECT_LE(icons->atlases().size() + icons->dailyBonusIconsAtlases().size(), 8u);
  auto daily7 = icons->GetSprite("Puzzle Icon 7", true);
  ASSERT_TRUE(daily7);
  EXPECT_EQ(daily7->name, "Daily Bonus Puzzle Icon 7");
  auto normal7 = icons->GetSprite("Puzzle Icon 7", false);
  ASSERT_TRUE(normal7);
  EXPECT_EQ(normal7->name, "Puzzle Icon 7");
  EXPECT_NE(normal7->texture, daily7->texture);
  EXPECT_EQ(icons->GetSprite("Puzzle Icon 8", false)->texture, normal7->texture);
  for (int n = 1; n <= 102; ++n)
    EXPECT_TRUE(icons->GetSprite("Puzzle Icon " + std::to_string(n), false)) << n;
  for (int n = 1; n <= 100; ++n)
    EXPECT_TRUE(icons->GetSprite("Puzzle Icon " + std::to_string(n), true)) << n;
  // The sets end at different numbers: 101 is a normal icon but not a daily one.
  EXPECT_FALSE(icons->GetSprite("Puzzle Icon 103", false));
  EXPECT_FALSE(icons->GetSprite("Puzzle Icon 101", true));
}

TEST_F(PuzzleArtTest, APictureIsLookedUpBuiltInFirstThenInTheBundle) {
  ASSERT_TRUE(PuzzleArt::IsBuiltIn(1));
  ASSERT_FALSE(PuzzleArt::IsBuiltIn(30));
  EXPECT_TRUE(PuzzleArt::IsAvailable(1));
  EXPECT_FALSE(PuzzleArt::IsAvailable(30));  // no bundle
  std::vector<std::string> asked;
  // The hook notes each name it is asked for. Puzzle 1 is built in and never gets here; 30 is
  // noted once, as its earlier check ran before the hook was set.
  PuzzleArt::bundleHasSprite() = [&](const std::string& name) {
    asked.push_back(name);
    return name == "Completed Puzzle 30";
  };
  EXPECT_TRUE(PuzzleArt::IsAvailable(1));
  EXPECT_TRUE(PuzzleArt::IsAvailable(30));
  EXPECT_FALSE(PuzzleArt::IsAvailable(31));
  EXPECT_EQ(asked, (std::vector<std::string>{"Completed Puzzle 30", "Completed Puzzle 31"}));
}

}  // namespace
