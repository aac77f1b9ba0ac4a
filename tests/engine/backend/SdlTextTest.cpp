/*
 * Draws text through SdlText on a software renderer while both font files under the asset root are
 * unusable, then counts the log lines this caused.
 */
#include "engine/backend/sdl/SdlText.h"

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/render/TestImages.h"
#include "tests/support/Files.h"

namespace engine {
namespace {

// The game's own font file is damaged: numbers still show, in the next font found, and the
// damage is logged once however often text is drawn.
TEST(SdlTextTest, BrokenFontFallsBackAndIsLoggedOnce) {
  World world;
  auto root = testing::FreshDir("fonts");
  std::filesystem::create_directories(root / "fonts");
  testsupport::WriteFile(root / "fonts" / "Andika-Regular.ttf", "this is no font at all");
  testsupport::WriteFile(root / "fonts" / "Andika-Bold.ttf", "");
  Resources::SetAssetRoot(root);
  SetLogToStderr(false);
  // Drops lines logged earlier, so the count below covers the text drawing alone.
  TakeLogLines();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    // The block ends text before the renderer it was given is destroyed.
    SdlText text(renderer);
    // Each frame asks for a new string and a new size, 20 to 59, so entries kept from earlier
    // frames cannot hide a repeated load of the broken file.
    for (int frame = 0; frame < 40; ++frame) {
      for (bool bold : {false, true}) {
        const auto& e = text.Get(std::to_string(frame), 20 + frame, bold, false, 0, Color::White(),
                                 Color{0, 0, 0, 0});
        EXPECT_NE(e.texture, nullptr) << frame << bold;
        EXPECT_GT(e.width, 0);
      }
      EXPECT_GT(text.Measure("12", 30, true).x, 0);
    }
  }
  auto lines = TakeLogLines();
  SetLogToStderr(true);
  // One line per damaged file, not one per 80 requests; regular comes first because the inner loop
  // starts with bold false.
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
  EXPECT_NE(lines[0].find("Andika-Regular.ttf"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Andika-Bold.ttf"), std::string::npos) << lines[1];
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
