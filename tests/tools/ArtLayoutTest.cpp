// Checks the generated puzzle art against what the board relies on: sheet layout, sprite names
// and jigsaw shapes that really interlock.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sizes depend on each other: a sprite is its cell plus a margin on both sides (140 + 2 * 36 =
// 212), and the picture is four cells wide (4 * 140 = 560).
constexpr int kSprite = 212, kCell = 140, kMargin = 36, kPicture = 560;

const fs::path kAssets = NUMBLOOM_TEST_ASSETS;
// The bundle source folder sits beside the asset folder in the build tree.
const fs::path kBundle = kAssets.parent_path() / "bundle-src";

// The alpha channel of a picture, row by row. A() does no range check, so tests assert the size
// before they read pixels.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  uint8_t A(int x, int y) const { return alpha[static_cast<size_t>(y) * w + x]; }
};

// On a load failure this records a test failure and returns an empty 0 x 0 image, which then stops
// the caller at its size assertion.
Image LoadAlpha(const fs::path& path) {
  Image img;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
    return img;
  }
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, so alpha is byte 3 whatever
  // format the file had.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  img.w = s->w;
  img.h = s->h;
  img.alpha.resize(static_cast<size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y) {
    // Rows are stepped by pitch, not by 4 * w, because SDL may pad them.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < img.w; ++x) img.alpha[static_cast<size_t>(y) * img.w + x] = row[x * 4 + 3];
  }
  SDL_FreeSurface(s);
  return img;
}

nlohmann::json LoadJson(const fs::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  // With exceptions switched off, bad JSON comes back as a discarded value, which tests can check
  // with is_discarded().
  return nlohmann::json::parse(in, nullptr, false);
}

struct SheetCase {
  std::string folder;
  int number;
};

// googletest finds this by its name and uses it to print the parameter in failure messages.
void PrintTo(const SheetCase& c, std::ostream* os) {
  *os << c.folder << " " << c.number;
}

class PieceSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PieceSheetTest, ListsSixteenSpritesInGridOrder) {
  const auto& c = GetParam();
  std::string base = "PuzzlePieces_" + std::to_string(c.number);
  nlohmann::json doc = LoadJson(kAssets / c.folder / (base + ".json"));
  ASSERT_FALSE(doc.is_discarded());
  EXPECT_EQ(doc["image"], base + ".png");
  EXPECT_EQ(doc["pixelsPerUnit"], 80);
  ASSERT_EQ(doc["sprites"].size(), 16u);
  for (int k = 1; k <= 16; ++k) {
    const auto& s = doc["sprites"][k - 1];
    EXPECT_EQ(s["name"], "Puzzle-" + std::to_string(c.number) + "-Piece-" + std::to_string(k));
    // Pieces run left to right, then down: piece 6 has k - 1 = 5, so column 1 and row 1, at x =
    // 212 and y = 212.
    EXPECT_EQ(s["x"], ((k - 1) % 4) * kSprite);
    EXPECT_EQ(s["y"], ((k - 1) / 4) * kSprite);
    EXPECT_EQ(s["w"], kSprite);
    EXPECT_EQ(s["h"], kSprite);
    EXPECT_EQ(s["pivotX"], 0.5);
    EXPECT_EQ(s["pivotY"], 0.5);
  }
}

// Works on alpha alone in three passes: the margins of each sprite, the knobs along inner edges,
// and the sum of all pieces laid out as a picture. The size assertions come first because the
// later passes index the sheet without checks.
TEST_P(PieceSheetTest, PiecesAreRealJigsawShapesThatTileThePicture) {
  const auto& c = GetParam();
  Image sheet =
      LoadAlpha(kAssets / c.folder / ("PuzzlePieces_" + std::to_string(c.number) + ".png"));
  ASSERT_EQ(sheet.w, 4 * kSprite);
  ASSERT_EQ(sheet.h, 4 * kSprite);
  // Takes coordinates inside one sprite; the cell starts at kMargin, so x = 36 is the cell's left
  // edge.
  auto at = [&](int row, int col, int x, int y) {
    return sheet.A(col * kSprite + x, row * kSprite + y);
  };
  const int mid = kSprite / 2;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE("piece " + std::to_string(row * 4 + col + 1));
      // Tabs stay inside the margin: the sprite's outer ring is empty.
      for (int i = 0; i < kSprite; ++i) {
        ASSERT_EQ(at(row, col, i, 0), 0);
        ASSERT_EQ(at(row, col, i, kSprite - 1), 0);
        ASSERT_EQ(at(row, col, 0, i), 0);
        ASSERT_EQ(at(row, col, kSprite - 1, i), 0);
      }
      EXPECT_EQ(at(row, col, mid, mid), 255);
      // Border edges are straight, so the margin beyond them stays empty.
      if (row == 0) {
        EXPECT_EQ(at(row, col, mid, kMargin / 2), 0);
      }
      if (col == 0) {
        EXPECT_EQ(at(row, col, kMargin / 2, mid), 0);
      }
      if (row == 3) {
        EXPECT_EQ(at(row, col, mid, kSprite - kMargin / 2), 0);
      }
      if (col == 3) {
        EXPECT_EQ(at(row, col, kSprite - kMargin / 2, mid), 0);
      }
    }
  }
  // Every inner edge has a knob on one side and the matching blank on the other.
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (col < 3) {
        // Probe along the edge near its middle, 12 px to either side of it.
        bool knobRight = false, knobLeft = false;
        for (int y = mid - 20; y <= mid + 20; ++y) {
          // x = 188 in this sprite is 12 px beyond the shared edge, and x = 24 in the neighbour is
          // 12 px beyond it the other way. One opaque pixel among the 41 probed counts as a knob.
          knobRight |= at(row, col, kMargin + kCell + 12, y) == 255;
          knobLeft |= at(row, col + 1, kMargin - 12, y) == 255;
        }
        // Exactly one side may reach across; two knobs or two blanks fail.
        EXPECT_NE(knobRight, knobLeft) << "edge right of piece " << row * 4 + col + 1;
      }
      if (row < 3) {
        bool knobDown = false, knobUp = false;
        for (int x = mid - 20; x <= mid + 20; ++x) {
          knobDown |= at(row, col, x, kMargin + kCell + 12) == 255;
          knobUp |= at(row + 1, col, x, kMargin - 12) == 255;
        }
        EXPECT_NE(knobDown, knobUp) << "edge below piece " << row * 4 + col + 1;
      }
    }
  }
  // Laid on their cells, the pieces cover the whole picture without gaps or spills.
  std::vector<int> cover(kPicture * kPicture, 0);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
          // Moves a sprite pixel to the picture. In column 3, x = 176 gives 420 - 36 + 176 = 560,
          // the first column outside, where the sprite has to be empty.
          int px = col * kCell - kMargin + x, py = row * kCell - kMargin + y;
          uint8_t a = at(row, col, x, y);
          if (px < 0 || py < 0 || px >= kPicture || py >= kPicture) {
            ASSERT_EQ(a, 0) << "spills outside the picture at " << px << "," << py;
            continue;
          }
          // Along a seam two pieces can each cover part of a pixel, so their alphas are added, for
          // example 128 + 127 = 255. The sum is an int because overlaps can exceed a byte.
          cover[py * kPicture + px] += a;
        }
      }
    }
  }
  int gaps = 0;
  // The limit is 250 rather than 255 to allow for rounding on shared soft edges.
  for (int v : cover) gaps += v < 250;
  EXPECT_EQ(gaps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PieceSheetTest,
    ::testing::Values(SheetCase{"Puzzle Pieces", 1}, SheetCase{"Puzzle Pieces", 20},
                      SheetCase{"Puzzle Pieces", 24}, SheetCase{"Daily Bonus Puzzle Pieces", 1},
                      SheetCase{"Daily Bonus Puzzle Pieces", 100}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
      // Test names may hold only letters, digits and underscores, so the folder name with its
      // spaces cannot be used. The prefix also keeps the two sheets numbered 1 apart.
      return (info.param.folder[0] == 'D' ? "Daily" : "Normal") + std::to_string(info.param.number);
    });

TEST(ArtLayoutTest, EveryPuzzleHasItsPictureIconAndPieces) {
  // Missing files are gathered into one string, so a single failure lists them all.
  auto exists = [](const fs::path& p) { return fs::exists(p) ? "" : p.string() + " missing\n"; };
  std::string missing;
  for (int n = 1; n <= 24; ++n) {
    std::string s = std::to_string(n);
    missing += exists(kAssets / "Completed Puzzles" / ("Completed Puzzle " + s + ".png"));
    missing += exists(kAssets / "Puzzle Icons" / ("Puzzle Icon " + s + ".png"));
    missing += exists(kAssets / "Puzzle Pieces" / ("PuzzlePieces_" + s + ".json"));
  }
  for (int n = 1; n <= 100; ++n) {
    std::string s = std::to_string(n);
    missing +=
        exists(kAssets / "Daily Bonus Completed Puzzles" / ("Completed Puzzle " + s + ".png"));
    missing += exists(kAssets / "Daily Bonus Puzzle Icons" / ("Puzzle Icon " + s + ".png"));
    missing += exists(kAssets / "Daily Bonus Puzzle Pieces" / ("PuzzlePieces_" + s + ".png"));
  }
  // These numbers follow on from the 24 built-in puzzles and have one loose file per piece instead
  // of a sheet.
  for (int n = 25; n <= 102; ++n) {
    std::string s = std::to_string(n);
    missing += exists(kBundle / ("Completed Puzzle " + s + ".png"));
    missing += exists(kBundle / ("Puzzle Icon " + s + ".png"));
    for (int k = 1; k <= 16; ++k) {
      missing += exists(kBundle / ("Puzzle-" + s + "-Piece-" + std::to_string(k) + ".png"));
    }
  }
  // Built-in puzzles are not duplicated into the download.
  EXPECT_FALSE(fs::exists(kBundle / "Completed Puzzle 24.png"));
  EXPECT_EQ(missing, "");
}

TEST(ArtLayoutTest, PicturesIconsAndLoosePiecesHaveTheirSizes) {
  struct Case {
    fs::path path;
    int size;
    bool roundedCorners;
  };
  const Case cases[] = {
      {kAssets / "Completed Puzzles" / "Completed Puzzle 20.png", kPicture, false},
      {kAssets / "Daily Bonus Completed Puzzles" / "Completed Puzzle 7.png", kPicture, false},
      {kAssets / "Puzzle Icons" / "Puzzle Icon 20.png", 200, true},
      {kAssets / "Daily Bonus Puzzle Icons" / "Puzzle Icon 7.png", 200, true},
      {kBundle / "Completed Puzzle 102.png", kPicture, false},
      {kBundle / "Puzzle Icon 25.png", 200, true},
      {kBundle / "Puzzle-25-Piece-16.png", kSprite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    Image img = LoadAlpha(c.path);
    // The size assertions also protect the pixel reads below when an image failed to load and is
    // empty.
    ASSERT_EQ(img.w, c.size);
    ASSERT_EQ(img.h, c.size);
    EXPECT_EQ(img.A(0, 0), c.roundedCorners ? 0 : 255);
    EXPECT_EQ(img.A(c.size / 2, c.size / 2), 255);
  }
}

TEST(ArtLayoutTest, StretchableAndBoardSpritesCarryTheirSidecars) {
  for (const char* name : {"Button Wide", "Panel", "Coin Bar"}) {
    nlohmann::json doc = LoadJson(kAssets / "UI" / (std::string(name) + ".json"));
    ASSERT_FALSE(doc.is_discarded()) << name;
    ASSERT_TRUE(doc["border"].is_array()) << name;
    EXPECT_EQ(doc["border"].size(), 4u) << name;
  }
  nlohmann::json frame = LoadJson(kAssets / "UI" / "Board Frame.json");
  EXPECT_EQ(frame["pixelsPerUnit"], 80);
  // The frame leaves the 7 x 7 unit board itself see-through.
  Image img = LoadAlpha(kAssets / "UI" / "Board Frame.png");
  // At 80 pixels per unit the 7-unit board takes 560 of the 600 px, which leaves a 20 px frame on
  // each side. So x = 30 must be clear and x = 10 opaque.
  ASSERT_EQ(img.w, 600);
  EXPECT_EQ(img.A(300, 300), 0);
  EXPECT_EQ(img.A(30, 300), 0);
  EXPECT_EQ(img.A(10, 300), 255);
}

}  // namespace
