/*
 * Builds zip bundles in memory and checks which ones the bundle reader opens and which it refuses.
 * A bundle holds a manifest.json that lists sprites by name with the image each is taken from.
 * Opening from memory or from a file gives null and an error text on refusal; after a successful
 * opening, sprites are fetched by name.
 */
#include "engine/content/ContentBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/BundleBuilder.h"
#include "tests/support/DriverProcess.h"

namespace {

using engine::ContentBundle;
using testsupport::Bytes;
using testsupport::MakeBundle;
using testsupport::MakeZip;
using testsupport::PngHeader;

TEST(ContentBundleTest, ServesSpritesByNameFromMemoryAndFromFile) {
  std::string zip = MakeBundle({"Completed Puzzle 30", "Puzzle-30-Piece-1"});
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "spritesandroid", zip);
  std::string error;
  // The same zip is opened both ways, so the checks below hold for either source.
  std::unique_ptr<ContentBundle> bundles[] = {
      ContentBundle::OpenFromMemory(Bytes(zip), error),
      ContentBundle::OpenFile(dir.path() / "spritesandroid", error)};
  for (auto& bundle : bundles) {
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->HasSprite("Completed Puzzle 30"));
    auto sprite = bundle->LoadSprite("Puzzle-30-Piece-1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect.w, 64);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0.25f);
    EXPECT_EQ(bundle->LoadSprite("Puzzle-30-Piece-1"), sprite);  // decoded once
    EXPECT_FALSE(bundle->LoadSprite("Completed Puzzle 31"));
  }
}

TEST(ContentBundleTest, RefusesBadBundles) {
  std::string good = MakeBundle({"A"});
  // Gives no rectangle, which is allowed: the last check of this test opens a bundle with this
  // very manifest.
  std::string manifestA = R"({"sprites": [{"name": "A", "image": "a.png"}]})";
  std::vector<std::pair<std::string, std::string>> manyEntries{{"manifest.json", manifestA},
                                                               {"a.png", PngHeader(8, 8)}};
  // With the manifest and the image this makes 10002 entries, just over the limit.
  for (int i = 0; i < 10000; ++i) manyEntries.push_back({"f" + std::to_string(i), ""});
  // Most cases spoil one thing in an otherwise good bundle. The entries "../x" and "/etc/x" are
  // refused although no sprite uses them, and "d/../a.png" is refused although it would lead to an
  // image that exists. The rectangle starts at 4 and is 8 wide, so it ends at 12 in an image of 8.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(4000, 'x')},
      {"empty", ""},
      {"truncated zip", good.substr(0, good.size() / 2)},
      {"no manifest", MakeZip({{"a.png", PngHeader(8, 8)}})},
      {"manifest not json", MakeZip({{"manifest.json", "{"}, {"a.png", PngHeader(8, 8)}})},
      {"missing image", MakeZip({{"manifest.json", manifestA}})},
      {"entry leaves its folder",
       MakeZip({{"manifest.json", manifestA}, {"a.png", PngHeader(8, 8)}, {"../x", "x"}})},
      {"absolute entry",
       MakeZip({{"manifest.json", manifestA}, {"a.png", PngHeader(8, 8)}, {"/etc/x", "x"}})},
      {"image path leaves its folder",
       MakeZip({{"manifest.json", R"({"sprites": [{"name": "A", "image": "d/../a.png"}]})"},
                {"a.png", PngHeader(8, 8)}})},
      {"image too large", MakeZip({{"manifest.json", manifestA}, {"a.png", PngHeader(4097, 8)}})},
      {"image not a png", MakeZip({{"manifest.json", manifestA}, {"a.png", "not a png at all"}})},
      {"rectangle outside image",
       MakeZip({{"manifest.json",
                 R"({"sprites": [{"name": "A", "image": "a.png", "x": 4, "w": 8, "h": 8}]})"},
                {"a.png", PngHeader(8, 8)}})},
      {"more than 10000 entries", MakeZip(manyEntries)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ContentBundle::OpenFromMemory(Bytes(c.bytes), error)) << c.what;
    // A refusal must also say why; the string is new for each case, so no older text can pass for
    // it.
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  // The largest side still accepted is 4096; the table above has 4097 refused.
  EXPECT_TRUE(ContentBundle::OpenFromMemory(
      Bytes(MakeZip({{"manifest.json", manifestA}, {"a.png", PngHeader(4096, 4096)}})), error))
      << error;
}

TEST(ContentBundleTest, RefusesAFileLargerThanTheLimitWithoutReadingIt) {
  testsupport::TempDir dir;
  auto path = dir.path() / "big";
  { std::ofstream(path) << "x"; }
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(path, ContentBundle::kMaxBytes + 1);  // sparse: costs nothing
  std::string error;
  EXPECT_FALSE(ContentBundle::OpenFile(path, error));
  // The text names the limit, which shows that the size was the reason and not the content, which
  // is no zip either.
  EXPECT_NE(error.find("256 MiB"), std::string::npos);
  EXPECT_FALSE(ContentBundle::OpenFile(dir.path() / "none", error));
}

TEST(ContentBundleTest, EntryNamesMustStayInsideTheBundle) {
  // Folder entries with a closing slash and names with spaces are ordinary and have to pass.
  for (const char* ok : {"a.png", "dir/a.png", "dir/", "Completed Puzzle 30.png"})
    EXPECT_TRUE(ContentBundle::IsSafeEntryName(ok)) << ok;
  // "a/.." would end at the bundle's own top folder and is refused all the same; the backslash and
  // the drive letter would act as path syntax on Windows.
  for (const char* bad : {"", "/a", "../a", "a/../../b", "a//b", "./a", "a\\b", "C:a", "a/.."})
    EXPECT_FALSE(ContentBundle::IsSafeEntryName(bad)) << bad;
}

}  // namespace
