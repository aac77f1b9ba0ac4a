#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/engine/render/TestImages.h"

namespace engine {
namespace {
using testing::WritePng;

void WriteText(const std::filesystem::path& file, const std::string& text) {
  // Stream output does not create folders, so the parents have to exist first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    root = testing::FreshDir("resources");
    Resources::SetAssetRoot(root);
  }
  void TearDown() override { SetLogToStderr(true); }
  World world;
  std::filesystem::path root;
};

TEST_F(ResourcesTest, SpriteSizeFromHeaderWithSidecarAndCache) {
  WritePng(root / "Pieces/Star.png", 160, 40, {255, 0, 0, 255});
  // Settings for the picture with the same base name. At 40 pixels per unit its 160 x 40 pixels
  // become 4 x 1 units.
  WriteText(root / "Pieces/Star.json",
            R"({"pixelsPerUnit": 40, "pivotX": 0.25, "pivotY": 1, "border": [4, 5, 6, 7]})");
  WritePng(root / "Plain.png", 80, 160, {0, 0, 255, 255});

  SpritePtr star = Resources::LoadSprite("Pieces/Star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->name, "Star");
  EXPECT_EQ(star->rect, (Rect{0, 0, 160, 40}));
  EXPECT_EQ(star->WorldSize(), (Vector2{4, 1}));
  EXPECT_EQ(star->pivot, (Vector2{0.25f, 1}));
  // The last of the four values shows that the whole border was read, in the order given.
  EXPECT_EQ(star->border[3], 7);
  EXPECT_EQ(Resources::LoadSprite("Pieces/Star"), star);  // cached

  SpritePtr plain = Resources::LoadSprite("Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->WorldSize(), (Vector2{1, 2}));  // 80 pixels per unit by default
  EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_TRUE(TakeLogLines().empty());
}

// The installed game carries WebP where the build tree has PNG: a path finds either, the PNG
// first, and a sheet names its WebP image.
TEST_F(ResourcesTest, APictureMayBeWebpAndThePngComesFirst) {
  const auto webp = std::filesystem::path(NUMBLOOM_SOURCE_DIR) / "tests/fixtures/images";
  std::filesystem::copy_file(webp / "alpha-37x21.webp", root / "Icon.webp");
  std::filesystem::copy_file(webp / "lossy-37x21.webp", root / "Both.webp");
  WritePng(root / "Both.png", 10, 20, {0, 255, 0, 255});
  std::filesystem::copy_file(webp / "lossless-37x21.webp", root / "Sheet.webp");
  WriteText(root / "Sheet.json", R"({"image": "Sheet.webp", "pixelsPerUnit": 80, "sprites": [
      {"name": "a", "x": 0, "y": 0, "w": 37, "h": 21, "pivotX": 0.5, "pivotY": 0.5,
       "pixelsPerUnit": 80}]})");
  EXPECT_TRUE(Resources::Exists("Icon"));
  EXPECT_FALSE(Resources::Exists("Nothing"));
  SpritePtr icon = Resources::LoadSprite("Icon");
  ASSERT_TRUE(icon);
  EXPECT_FALSE(icon->placeholder);
  EXPECT_EQ(icon->rect, (Rect{0, 0, 37, 21}));
  EXPECT_EQ(Resources::LoadSprite("Both")->rect, (Rect{0, 0, 10, 20}));
  auto sheet = Resources::LoadAllSprites("Sheet");
  ASSERT_EQ(sheet.size(), 1u);
  EXPECT_EQ(sheet[0]->rect, (Rect{0, 0, 37, 21}));
  EXPECT_TRUE(TakeLogLines().empty());
  // After WebPs were found, a picture with neither file is still reported as its missing PNG.
  EXPECT_TRUE(Resources::LoadSprite("Nothing")->placeholder);
  auto lines = TakeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Nothing.png"), std::string::npos) << lines[0];
}

// A missing or broken picture stands in as a drawn placeholder (of the picture's size when its
// header survives); a broken sheet or template gives nothing. Each logs once.
TEST_F(ResourcesTest, MissingOrBrokenFilesLogOnceAndGivePlaceholdersOrNothing) {
  WriteText(root / "NotAnImage.png", "hello");
  // Cut off in the middle of an object, so it cannot be parsed.
  WriteText(root / "Broken.json", "{\"image\": \"b.png\", \"sprites\": [ {\"name\": ");
  WritePng(root / "Small.png", 16, 16, {0, 0, 0, 255});
  // The rectangle starts at x 8 and is 16 wide, so it ends at 24 in an image of 16.
  WriteText(
      root / "Outside.json",
      R"({"image": "Small.png", "sprites": [{"name": "a", "x": 8, "y": 0, "w": 16, "h": 4}]})");
  struct Case {
    const char* what;
    bool (*load)();
  };
  const Case cases[] = {
      {"missing sprite",
       [] {
         auto p = Resources::LoadSprite("Nope/Nothing");
         return p && p->placeholder && p->texture->pixels && p->rect.w == 128;
       }},
      {"not a png", [] { return Resources::LoadSprite("NotAnImage")->placeholder; }},
      {"missing sheet", [] { return Resources::LoadAllSprites("NoSheet").empty(); }},
      {"malformed sheet", [] { return Resources::LoadAllSprites("Broken").empty(); }},
      {"rect outside image", [] { return Resources::LoadAllSprites("Outside").empty(); }},
      {"unknown template", [] { return Resources::CreateFromTemplate("Ghost") == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.load());
    // Taking the lines empties the log, so each count belongs to its own case.
    EXPECT_EQ(TakeLogLines().size(), 1u);
  }
  // Asking again for a missing asset stays quiet.
  EXPECT_TRUE(Resources::LoadSprite("Nope/Nothing")->placeholder);
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(ResourcesTest, SheetSpritesShareOneTexture) {
  WritePng(root / "Sheets/numbers.png", 128, 64, {255, 255, 255, 255});
  // The image is named in the sheet and looked up beside it, so its name may differ from the
  // sheet's, here in upper and lower case.
  WriteText(root / "Sheets/Numbers.json", R"({
    "image": "numbers.png", "pixelsPerUnit": 32,
    "sprites": [
      {"name": "one", "x": 0, "y": 0, "w": 64, "h": 64},
      {"name": "two", "x": 64, "y": 32, "w": 64, "h": 32, "pivotX": 0, "pivotY": 0}
    ]})");
  auto sprites = Resources::LoadAllSprites("Sheets/Numbers");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name, "one");
  EXPECT_EQ(sprites[1]->rect, (Rect{64, 32, 64, 32}));
  EXPECT_EQ(sprites[1]->pivot, (Vector2{0, 0}));
  // 64 x 32 pixels at 32 per unit.
  EXPECT_EQ(sprites[1]->WorldSize(), (Vector2{2, 1}));
  EXPECT_EQ(sprites[0]->texture, sprites[1]->texture);
  EXPECT_EQ(sprites[0]->texture->width, 128);
  // Looking up one name returns the sprite object already in the list, not a second copy.
  EXPECT_EQ(Resources::LoadSpriteFromSheet("Sheets/Numbers", "two"), sprites[1]);
  auto missing = Resources::LoadSpriteFromSheet("Sheets/Numbers", "three");
  // An unknown name in a good sheet gives a placeholder, unlike a broken sheet, whose list comes
  // back empty.
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(TakeLogLines().size(), 1u);
}

TEST_F(ResourcesTest, InstantiateAttachesLiveCopies) {
  // Scenes need a world, and this fixture does not set one up.
  World world;
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  SceneManager::LoadSceneNow("Empty");
  int built = 0;
  // The builder returns an object outside any scene; Instantiate is what attaches it and makes it
  // live.
  Resources::RegisterTemplate("Piece", [&built] {
    ++built;
    auto o = GameObject::CreateDetached("Piece");
    o->CreateChild("Label");
    return o;
  });
  EXPECT_TRUE(Resources::HasTemplate("Piece"));
  // A null parent puts the object at the top of the scene, which is why the path below starts with
  // "Piece". The variable hides the fixture's folder of the same name.
  GameObject* root = Resources::Instantiate("Piece", nullptr);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->IsLive());
  EXPECT_EQ(SceneManager::FindByPath("Piece/Label"), root->Find("Label"));
  GameObject* child = Resources::Instantiate("Piece", root);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->parent(), root);
  EXPECT_TRUE(child->IsLive());
  // The builder ran once for each Instantiate call, so the copies share no objects.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(Resources::Instantiate("Ghost", root), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Pictures nothing shows any more are kept only within the budget, oldest first; one still on
// screen is never dropped, however tight the budget.
TEST_F(ResourcesTest, UnusedPicturesAreTrimmedToTheBudget) {
  for (const char* name : {"a", "b", "c"})
    WritePng(root / (std::string(name) + ".png"), 64, 64, {9, 9, 9, 255});
  // Bytes of one decoded picture at 4 per pixel, 16384.
  constexpr size_t kOne = 64 * 64 * 4;
  SpritePtr shown = Resources::LoadSprite("a");
  // The result is dropped at once, so only the cache still holds this picture.
  Resources::LoadSprite("b");
  Resources::TrimUnused(0);  // "b" was never seen in use
  Resources::LoadSprite("c");
  // "a" and "c" are left; "b" went in the trim above, while "a" stayed because shown holds it.
  ASSERT_EQ(Resources::CachedTextureBytes(), 2 * kOne);
  // The budget is compared with unused pictures alone: "c" just fills it, and "a" does not count
  // as it is in use.
  Resources::TrimUnused(kOne);
  EXPECT_EQ(Resources::CachedTextureBytes(), 2 * kOne);  // "c" fits the budget
  Resources::TrimUnused(0);
  EXPECT_EQ(Resources::CachedTextureBytes(), kOne);
  // The same object comes back, so the picture in use stayed in the cache through every trim.
  EXPECT_EQ(Resources::LoadSprite("a"), shown);
  // Gives up the last reference outside the cache, so the next trim may drop "a" too.
  shown.reset();
  Resources::TrimUnused(0);
  EXPECT_EQ(Resources::CachedTextureBytes(), 0u);

  // A released sheet goes at once, in use or not; a later load reads it again.
  WriteText(root / "S.json", R"({"sprites": [{"name": "x", "x": 0, "y": 0, "w": 8, "h": 8}]})");
  // The sheet names no image, so the picture with the sheet's own base name is used.
  WritePng(root / "S.png", 16, 16, {9, 9, 9, 255});
  auto sheet = Resources::LoadAllSprites("S");
  Resources::ReleaseSheet("S");
  // Zero although sheet still holds the sprites: the count covers what the cache keeps, not what
  // callers hold.
  EXPECT_EQ(Resources::CachedTextureBytes(), 0u);
  // The old sprites are still alive here, so a new one cannot land at the same address and the
  // pointers have to differ.
  EXPECT_NE(Resources::LoadAllSprites("S").front(), sheet.front());
}

// A released sheet keeps what its list said: the next board reads the picture again but not the
// list. Clearing the cache forgets the list too.
TEST_F(ResourcesTest, ReleasedSheetsKeepTheirListUntilTheCacheIsCleared) {
  WriteText(root / "S.json", R"({"sprites": [{"name": "x", "x": 0, "y": 0, "w": 8, "h": 8},
                                              {"name": "y", "x": 8, "y": 0, "w": 8, "h": 8}]})");
  WritePng(root / "S.png", 16, 16, {9, 9, 9, 255});
  auto first = Resources::LoadAllSprites("S");
  ASSERT_EQ(first.size(), 2u);
  Resources::ReleaseSheet("S");
  WriteText(root / "S.json", R"({"sprites": [{"name": "z", "x": 0, "y": 0, "w": 4, "h": 4}]})");
  auto again = Resources::LoadAllSprites("S");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1]->name, "y");
  EXPECT_EQ(again[1]->rect, first[1]->rect);
  EXPECT_NE(again[0]->texture, first[0]->texture);  // the picture was read again

  Resources::ClearCache();
  auto fresh = Resources::LoadAllSprites("S");
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0]->name, "z");

  // A kept list is checked against the picture each time it is loaded.
  Resources::ReleaseSheet("S");
  WritePng(root / "S.png", 2, 2, {9, 9, 9, 255});
  EXPECT_TRUE(Resources::LoadAllSprites("S").empty());
  EXPECT_NE(TakeLogLines().back().find("entry 0 is malformed or outside the image"),
            std::string::npos);
}

}  // namespace
}  // namespace engine
