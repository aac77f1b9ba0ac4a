/*
 * Builds small scenes, draws them through the headless backend and compares pixels of the result
 * with expected colours. The fixture writes solid-colour PNGs, makes them the asset root, and sets
 * up a world, a backend and a camera that tests then fill. World objects are placed in units,
 * while items from a UI collector are placed directly in frame pixels. A change to an object or a
 * captured variable reaches the surface at the next render, so checks render again before reading.
 * The closing test covers screenshots that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/TestImages.h"

namespace engine {
namespace {
using testing::PixelAt;
using testing::Rgb;

constexpr Rgb kGrey{40, 40, 40};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// A 960x540 headless frame looking at world (0,0) with size 4.5: 60 pixels per unit.
class HeadlessRenderTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    SetLogToStderr(false);
    // The world must exist before the backend, which hooks into it, and before the scene and
    // camera.
    world = std::make_unique<World>();
    root = testing::FreshDir("render");
    testing::WritePng(root / "red.png", 80, 80, {255, 0, 0, 255});
    testing::WritePng(root / "blue.png", 80, 80, {0, 0, 255, 255});
    testing::WritePng(root / "wide.png", 160, 80, {255, 0, 0, 255});
    Resources::SetAssetRoot(root);
    backend = HeadlessBackend::Create({.headless = true});
    // A failed assertion here leaves SetUp at once, so the camera stays null; the test body is
    // then skipped, but TearDown still runs.
    ASSERT_TRUE(backend);
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
    GameObject* camObject = scene().CreateObject("Main Camera");
    camObject->transform().SetLocalPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    // The clear colour equals kGrey, so a grey pixel in a check means that nothing was drawn
    // there.
    camera->backgroundColor = Color::Rgb(kGrey.r, kGrey.g, kGrey.b);
  }
  void TearDown() override {
    backend.reset();  // it takes its hooks out of the world it was made in
    world.reset();
    SetLogToStderr(true);
  }
  Scene& scene() { return *SceneManager::ActiveScene(); }
  // Images come out at 80 image pixels per unit, so an 80x80 file covers 1x1 units, or 60x60
  // screen pixels. Placed at the origin it spans 450..510 across and 240..300 up.
  SpriteRenderer* AddSprite(const char* name, const char* sprite, Vector3 at, int order) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(sprite);
    r->sortingOrder = order;
    return r;
  }
  // Screen pixel with the logical origin at the bottom-left.
  Rgb At(int x, int y) {
    // Renders first so that changes made since the last call are visible. Surface rows count from
    // the top of a 540-row frame, hence the flip: y = 20 reads row 519.
    backend->Render();
    return PixelAt(backend->surface(), x, 539 - y);
  }

  std::filesystem::path root;
  std::unique_ptr<HeadlessBackend> backend;
  Camera* camera = nullptr;
};

TEST_F(HeadlessRenderTest, HigherSortingOrderWinsInTheScreenshot) {
  // The blue one comes first in the hierarchy but sorts above.
  SpriteRenderer* blue = AddSprite("Blue", "blue", {0, 0, 0}, 2);
  // A quarter unit is 15 pixels, so red spans 465..525 and blue 450..510. Both cover x = 480, and
  // the order alone decides the colour there.
  SpriteRenderer* red = AddSprite("Red", "red", {0.25f, 0, 0}, 1);
  auto shot = root / "shot.png";
  auto centre = [&] {
    backend->Render();
    EXPECT_TRUE(backend->Screenshot(shot.string()));
    // Reads the picture back from disk, so the check covers the written file as well as the
    // drawing.
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    Rgb c = PixelAt(png, 480, 270);
    SDL_FreeSurface(png);
    return c;
  };
  EXPECT_EQ(centre(), kBlue);
  red->sortingOrder = 3;
  EXPECT_EQ(centre(), kRed);
  // Equal orders keep hierarchy order: the later one is on top.
  blue->sortingOrder = red->sortingOrder;
  EXPECT_EQ(centre(), kRed);
}

TEST_F(HeadlessRenderTest, CullingMaskAndActivityDecideWhatDraws) {
  SpriteRenderer* s = AddSprite("Piece", "red", {0, 0, 0}, 0);
  s->gameObject()->SetLayer(3);
  EXPECT_EQ(At(480, 270), kRed);
  // Clears bit 3 and leaves the other layers visible, so only the sprite's own layer is hidden.
  camera->cullingMask = ~(1 << 3);
  EXPECT_EQ(At(480, 270), kGrey);
  camera->cullingMask = 1 << 3;
  EXPECT_EQ(At(480, 270), kRed);
  s->gameObject()->SetActive(false);
  EXPECT_EQ(At(480, 270), kGrey);
  // The object is made active again first, so the grey that follows can come only from the
  // disabled renderer.
  s->gameObject()->SetActive(true);
  s->SetEnabled(false);
  EXPECT_EQ(At(480, 270), kGrey);
}

TEST_F(HeadlessRenderTest, ASizedRendererWithoutASpriteFillsItsRectangle) {
  // A dim over the board: half-transparent black over red leaves a darker red, edges included.
  AddSprite("Piece", "red", {0, 0, 0}, 0);
  SpriteRenderer* dim = AddSprite("Dim", "", {0, 0, 0}, 1);
  dim->sprite = nullptr;
  // 2x2 units is 120x120 pixels, 420..540 across and 210..330 up. That covers the 60x60 piece but
  // not the point (20, 20).
  dim->drawSize = {2, 2};
  dim->color = {0, 0, 0, 0.5f};
  Rgb c = At(480, 270);
  // Half of 255 is 127.5, and the tolerance of 3 leaves room for rounding in the blend.
  EXPECT_NEAR(c.r, kRed.r / 2, 3);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(At(20, 20), kGrey);  // outside its rectangle
  dim->drawSize = {0, 0};        // no sprite and no size: nothing
  EXPECT_EQ(At(480, 270), kRed);
}

TEST_F(HeadlessRenderTest, PivotScaleMirrorAndRotationPlaceTheSprite) {
  // A 2x1 unit sprite (120x60 pixels) with its pivot at the bottom-left corner, placed at the
  // screen centre (480, 270).
  SpriteRenderer* s = AddSprite("Wide", "wide", {0, 0, 0}, 0);
  // The pivot is changed on a copy, so the sprite object handed out by Resources keeps its own.
  auto sprite = std::make_shared<Sprite>(*s->sprite);
  sprite->pivot = {0, 0};
  s->sprite = sprite;
  Transform& t = s->transform();
  struct Case {
    const char* what;
    Vector3 scale;
    float rotation;
    int inX, inY, outX, outY;
  };
  // Each case names one point inside the placed sprite and one outside. Unscaled it spans 480..600
  // across and 270..330 up; mirrored, 360..480 across; at half size, 480..540 by 270..300. The
  // counter-clockwise quarter turn gives 420..480 across and 270..390 up, so (450, 380) is inside.
  const Case cases[] = {
      {"pivot corner", {1, 1, 1}, 0, 590, 320, 470, 280},
      {"mirrored about the pivot", {-1, 1, 1}, 0, 370, 320, 490, 280},
      {"half size", {0.5f, 0.5f, 1}, 0, 530, 290, 590, 320},
      {"quarter turn stands it up", {1, 1, 1}, 90, 450, 380, 590, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.SetLocalScale(c.scale);
    t.SetLocalRotationZ(c.rotation);
    EXPECT_EQ(At(c.inX, c.inY), kRed);
    EXPECT_EQ(At(c.outX, c.outY), kGrey);
  }
}

TEST_F(HeadlessRenderTest, TextWithMathSignsRendersPixels) {
  GameObject* o = scene().CreateObject("Sum");
  auto* text = o->AddComponent<TextMesh>();
  text->text = "8 ÷ 2 − 1";
  text->fontSize = 20;  // 2 units: 120 pixels tall
  text->color = Color::White();
  text->bold = true;
  // Empties the log, so the check further down sees only what drawing and measuring this text
  // reported.
  TakeLogLines();
  backend->Render();
  int lit = 0;
  // Samples every other column of a band around the centre and counts pixels that differ from the
  // background. A count needs no exact glyph shapes.
  for (int y = 200; y < 340; ++y)
    for (int x = 200; x < 760; x += 2) lit += !(PixelAt(backend->surface(), x, y) == kGrey);
  EXPECT_GT(lit, 200);
  Vector2 size = DrawList::MeasureText(text->text, 120, true);
  EXPECT_GT(size.x, 300);
  EXPECT_LT(size.x, 900);
  EXPECT_EQ(TakeLogLines(), std::vector<std::string>{});  // every glyph was found and drawn

  text->visible = false;
  EXPECT_EQ(At(480, 270), kGrey);
}

TEST_F(HeadlessRenderTest, UiDrawsOverTheWorldAndStillFramesAreSkipped) {
  SpriteRenderer* s = AddSprite("Piece", "red", {0, 0, 0}, 100);
  // The bar spans 460..500 across, inside the sprite's 450..510. So x = 480 tests the overlap, and
  // x = 505 shows the sprite beside the bar.
  Rect bar{460, 250, 40, 40};
  DrawList::uiCollector() = [&](DrawList& list) {
    DrawItem item;
    item.kind = DrawItem::Kind::kRect;
    item.center = bar.Center();
    item.size = {bar.w, bar.h};
    item.color = Color::Rgb(0, 0, 255);
    list.items.push_back(item);
  };
  EXPECT_EQ(At(480, 270), kBlue);
  EXPECT_EQ(At(505, 270), kRed);
  int drawn = backend->drawnFrames();
  EXPECT_FALSE(backend->NeedsRedraw());
  backend->Render();
  EXPECT_EQ(backend->drawnFrames(), drawn);  // nothing changed: not drawn again
  // One unit is 60 pixels, so the sprite now spans 510..570.
  s->transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(backend->NeedsRedraw());
  EXPECT_EQ(At(520, 270), kRed);
  EXPECT_EQ(At(440, 270), kGrey);
  // At renders twice above, but the second call finds nothing changed, so the count rises by one.
  EXPECT_EQ(backend->drawnFrames(), drawn + 1);
}

TEST_F(HeadlessRenderTest, UiSpriteFillAndSlicesKeepTheirEdges) {
  // A 40x40 frame: 8-pixel blue border around a red middle.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_Rect middle{8, 8, 24, 24};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  IMG_SavePNG(s, (root / "frame.png").string().c_str());
  SDL_FreeSurface(s);
  auto frame = std::make_shared<Sprite>(*Resources::LoadSprite("frame"));
  // Sets the four borders to the width of the blue edge, so the slices are cut exactly where the
  // colours change.
  for (float& b : frame->border) b = 8;
  float fill = 1;
  DrawList::uiCollector() = [&](DrawList& list) {
    DrawItem bar;
    bar.sprite = frame;
    bar.center = {480, 270};
    bar.size = {400, 100};  // 280..680 across, 220..320 up
    bar.sliced = true;
    bar.fillAmount = fill;
    list.items.push_back(bar);
  };
  // The left border covers 280..288. Plain stretching from 40 to 400 pixels would make it 80 wide,
  // and x = 292 would be blue too.
  EXPECT_EQ(At(284, 270), kBlue);  // the border stays 8 pixels wide when stretched
  EXPECT_EQ(At(292, 270), kRed);
  EXPECT_EQ(At(676, 270), kBlue);
  EXPECT_EQ(At(480, 316), kBlue);
  // The collector captures this by reference, so the next render uses it. Half of 400 pixels
  // leaves 280..480: the bar is cut off there, and its right border goes with the hidden half.
  fill = 0.5f;
  EXPECT_EQ(At(470, 270), kRed);
  EXPECT_EQ(At(490, 270), kGrey);
  EXPECT_EQ(At(676, 270), kGrey);
}

TEST_F(HeadlessRenderTest, SlicedPartsMeetWithoutSeamsAtFractionalSizes) {
  // With borders and middle in one colour, a pixel inside the panel that is not pure red must be a
  // gap or a bad blend between slices.
  testing::WritePng(root / "solid.png", 40, 40, {255, 0, 0, 255});
  auto panel = std::make_shared<Sprite>(*Resources::LoadSprite("solid"));
  for (float& b : panel->border) b = 13;
  struct Case {
    Vector2 center, size;
  };
  // Edges that land between pixels, as a panel does at a window scale like 4/3.
  const Case cases[] = {
      {{480.35f, 270.45f}, {400.7f, 180.3f}},
      {{479.6f, 269.7f}, {311.33f, 93.67f}},
      {{481.1f, 271.2f}, {266.67f, 133.33f}},
  };
  // The collector reads this variable by reference, so assigning a case to it in the loop changes
  // the next frame.
  Case shown = cases[0];
  DrawList::uiCollector() = [&](DrawList& list) {
    DrawItem item;
    item.sprite = panel;
    item.center = shown.center;
    item.size = shown.size;
    item.sliced = true;
    list.items.push_back(item);
  };
  for (const Case& c : cases) {
    shown = c;
    backend->Render();
    int seams = 0;
    // Stays about two pixels inside the panel, because fractional outer edges may blend with the
    // background. For the second case the left edge is 479.6 - 155.665 = 323.935, so the scan
    // starts at x = 325.
    for (int y = static_cast<int>(c.center.y - c.size.y / 2) + 2;
         y < static_cast<int>(c.center.y + c.size.y / 2) - 2; ++y)
      for (int x = static_cast<int>(c.center.x - c.size.x / 2) + 2;
           x < static_cast<int>(c.center.x + c.size.x / 2) - 2; ++x)
        seams += !(PixelAt(backend->surface(), x, 539 - y) == kRed);
    EXPECT_EQ(seams, 0) << c.size.x << " x " << c.size.y;
  }
}

TEST_F(HeadlessRenderTest, SpritesLoadedBeforeTheBackendAreDecodedOnDraw) {
  // Only the backend goes away; the world, scene and camera from SetUp stay and are drawn by the
  // new one.
  backend.reset();
  Resources::ClearCache();
  SpritePtr early = Resources::LoadSprite("blue");  // header only: no renderer yet
  ASSERT_TRUE(early);
  // The size is already known while the native texture is still missing, so layout can use the
  // sprite before a renderer exists.
  EXPECT_EQ(early->texture->native, nullptr);
  EXPECT_EQ(early->texture->width, 80);
  backend = HeadlessBackend::Create({.headless = true});
  ASSERT_TRUE(backend);
  AddSprite("Piece", "blue", {0, 0, 0}, 0);
  EXPECT_EQ(At(480, 270), kBlue);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A screenshot that cannot be written is a failure, not an empty file reported as taken.
TEST_F(HeadlessRenderTest, ScreenshotThatCannotBeWrittenFails) {
  AddSprite("Red", "red", {0, 0, 0}, 1);
  EXPECT_FALSE(backend->Screenshot("/dev/full"));  // every write fails: no space
  auto shot = root / "full-disk.png";
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // cannot disturb later tests.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Past the limit a write would normally kill the process with SIGXFSZ. With that signal
    // ignored it fails with an error instead, which Screenshot has to report.
    rlimit small{1000, RLIM_INFINITY};  // room for far less than the picture
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The child answers through its exit code: 0 means that the call failed and left no file
    // behind. Leaving with _exit skips the test framework's and the parent's exit handlers.
    bool taken = backend->Screenshot(shot.string());
    ::_exit(!taken && !std::filesystem::exists(shot) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(backend->Screenshot(shot.string()));
  // The same picture is larger than 1000 bytes, which proves that the child's limit really cut the
  // write short.
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
}  // namespace engine
