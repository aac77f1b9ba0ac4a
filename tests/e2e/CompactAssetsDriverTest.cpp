// The game on its installed, compact assets draws what it draws on the generated originals: the
// gallery, a built-in board and a board from the saved picture bundle, seen through screenshots.
#ifdef NUMBLOOM_TEST_COMPACT_ASSETS
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/DriverProcess.h"
#include "tools/common/Likeness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::DriverProcess;

likeness::Rgba ReadPicture(const fs::path& file) {
  likeness::Rgba out;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s) return out;
  out.w = s->w;
  out.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    out.px.insert(out.px.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// Screenshots of the gallery and two boards on one asset folder, and the log lines of the run.
json Shoot(const fs::path& assets, const fs::path& into) {
  testsupport::TempDir data;
  // A download done before: puzzle 30's art comes from the saved bundle.
  fs::copy_file(assets / "Bundles/puzzle-art.zip", data.path() / "spritesandroid");
  DriverProcess d(
      {"--assets", assets.string(), "--data-dir", data.path().string(), "--seed", "7", "--taught"});
  // The loading screen opens the saved bundle; its play button leads to the gallery.
  for (int i = 0; i < 80 && d.Send({{"cmd", "scene"}})["name"] != "LoadingScene"; ++i)
    d.Send({{"cmd", "wait"}, {"seconds", 0.1}});
  d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
  json play = d.Send({{"cmd", "find"}, {"name", "PlayButton"}})["object"]["screen"];
  d.Send({{"cmd", "tap"}, {"x", play[0]}, {"y", play[1]}});
  d.Send({{"cmd", "wait"}, {"seconds", 2}});
  d.Send({{"cmd", "screenshot"}, {"path", (into / "gallery.png").string()}});
  for (int puzzle : {3, 30}) {
    d.Send({{"cmd", "play"}, {"puzzle", puzzle}, {"mode", "kAddition"}, {"difficulty", "kEasy"}});
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    d.Send({{"cmd", "screenshot"},
            {"path", (into / ("board" + std::to_string(puzzle) + ".png")).string()}});
  }
  json log = d.Send({{"cmd", "log"}})["lines"];
  d.Send({{"cmd", "quit"}});
  return log;
}

TEST(CompactAssetsDriverTest, TheGameLooksTheSameOnItsCompactAssets) {
  testsupport::TempDir shots;
  fs::create_directories(shots.path() / "original");
  fs::create_directories(shots.path() / "compact");
  json before = Shoot(NUMBLOOM_TEST_ASSETS, shots.path() / "original");
  for (const auto& line : before)
    ASSERT_EQ(line.get<std::string>().find("not loaded"), std::string::npos) << line;
  json log = Shoot(NUMBLOOM_TEST_COMPACT_ASSETS, shots.path() / "compact");
  for (const auto& line : log)
    EXPECT_EQ(line.get<std::string>().find("not loaded"), std::string::npos) << line;
  for (const char* shot : {"gallery.png", "board3.png", "board30.png"}) {
    auto original = ReadPicture(shots.path() / "original" / shot);
    auto compact = ReadPicture(shots.path() / "compact" / shot);
    ASSERT_FALSE(original.px.empty()) << shot;
    EXPECT_GE(likeness::Likeness(original, compact), likeness::kLooksTheSame) << shot;
  }
}

}  // namespace
#endif
