/*
 * Checks that SdlCanvas, when it redraws only the changed rectangles of a frame, leaves the same
 * pixels as drawing that frame whole. The fixture draws with SDL's software renderer onto a plain
 * surface, so results can be read back and compared exactly. Play runs an animated scene: it draws
 * each step by changes, takes the pixels, draws the step again whole and compares. Further tests
 * cover when large pictures are decoded and let go, blending against plain SDL, WebP decoding, and
 * how long prepared copies are kept.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLoader.h"
#include "tests/engine/render/TestImages.h"

namespace engine {
namespace {

// A picture with detail in every pixel and soft transparent edges, so a copy that samples or
// blends differently once clipped shows up.
void WritePattern(const std::filesystem::path& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The distance to the nearest side sets the alpha: 40 on the border, 80 one pixel in, 240 at
      // five, and fully opaque from six on, where 40 + 240 is capped at 255.
      int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      Uint8 a = static_cast<Uint8>(std::min(255, 40 + edge * 40));
      // The pitch is in bytes and a pixel takes four, hence the division. The casts keep the low
      // byte, so the colours start over: x = 37 gives 259, stored as 3.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                      static_cast<Uint8>((x ^ y) * 3), a);
    }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Draws frames by changed rectangles onto one surface and checks each against the same frame
// drawn whole.
class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    root = testing::FreshDir("damage");
    WritePattern(root / "pattern.png", 64, 48);
    WritePattern(root / "frame.png", 40, 40);
    // Four bytes a pixel, so Pixels can copy rows straight into Uint32 values.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    canvas = std::make_unique<SdlCanvas>(renderer, 960, 540);
    // The canvas gets the very surface its renderer draws on. Whatever way it writes pixels, they
    // end up where Pixels reads them.
    canvas->SetDirectTarget([s = surface] { return s; });
    std::string error;
    auto pattern = canvas->Decode(root / "pattern.png", error);
    auto frameTex = canvas->Decode(root / "frame.png", error);
    ASSERT_TRUE(pattern && frameTex) << error;
    // Makes a sprite from the whole texture with the same border on all four sides. A border of 12
    // on the 40 px frame leaves a middle of 16 px to stretch.
    auto make = [](std::shared_ptr<Texture> t, float border) {
      auto s = std::make_shared<engine::Sprite>();
      s->texture = t;
      s->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
      for (float& b : s->border) b = border;
      return s;
    };
    picture = make(pattern, 0);
    frame = make(frameTex, 12);
  }
  void TearDown() override {
    // The canvas goes first because it uses the renderer, and the renderer before the surface it
    // draws on.
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SetLogToStderr(true);
  }

  // Only alpha can be set here; the tint stays white, so the pattern keeps its own colours.
  DrawItem Picture(Vector2 at, Vector2 size, float rotation = 0, float alpha = 1) {
    DrawItem d;
    d.sprite = picture;
    d.center = at;
    d.size = size;
    d.rotation = rotation;
    d.color = {1, 1, 1, alpha};
    return d;
  }
  DrawItem Text(const std::string& text, Vector2 at, float px, float rotation = 0) {
    DrawItem d;
    d.kind = DrawItem::Kind::kText;
    d.text = text;
    d.center = at;
    d.fontPx = px;
    // Measured from the same string and height as the item draws, so the box follows the text when
    // the text changes.
    d.size = DrawList::MeasureText(text, px, true);
    d.bold = true;
    d.rotation = rotation;
    d.color = Color::Rgb(40, 20, 120);
    d.outline = Color::White();
    return d;
  }

  // Copied row by row, because the surface may have padding at the end of a row that must not be
  // compared.
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> out(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * surface->w],
                  static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                  static_cast<size_t>(surface->w) * 4);
    return out;
  }
  // Draws step by step; every frame drawn by rectangles must equal the whole frame. Returns the
  // changed area of each step.
  std::vector<long long> Play(const std::function<RenderFrame(int)>& scene, int steps,
                              const std::function<void(int)>& between = {}) {
    std::vector<long long> areas;
    // Step 0 is drawn whole. It gives the first DrawChanges a finished frame to start from and has
    // no entry in the areas.
    canvas->Draw(scene(0));
    for (int i = 1; i <= steps; ++i) {
      // Called before the step is drawn, so a change made here, such as a new output size, already
      // applies to step i.
      if (between) between(i);
      RenderFrame f = scene(i);
      long long area = 0;
      for (const PixelRect& r : canvas->DrawChanges(f)) area += r.Area();
      areas.push_back(area);
      // Must be taken before the whole draw below overwrites the surface.
      std::vector<Uint32> changed = Pixels();
      // Also leaves a correct frame on the surface, so each step is judged alone and errors do not
      // carry over into the next.
      canvas->Draw(f);
      std::vector<Uint32> whole = Pixels();
      int wrong = 0, firstX = -1, firstY = -1;
      // Counts all the pixels that differ, but remembers only the position of the first.
      for (size_t p = 0; p < whole.size(); ++p)
        if (changed[p] != whole[p] && wrong++ == 0) {
          firstX = static_cast<int>(p % surface->w);
          firstY = static_cast<int>(p / surface->w);
        }
      EXPECT_EQ(wrong, 0) << "step " << i << ": first wrong pixel at (" << firstX << ", " << firstY
                          << ")";
      // Stops at the first bad step, which leaves fewer areas than steps. Callers therefore check
      // the size before they index.
      if (wrong) break;
    }
    return areas;
  }

  std::filesystem::path root;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  SpritePtr picture, frame;
};

// One pass that fills the background. Tests add items to this pass or to the UI list.
RenderFrame Backdrop(Color c = Color::Rgb(200, 230, 250)) {
  RenderFrame f;
  f.passes.resize(1);
  f.passes[0].background = c;
  return f;
}

// Puts many kinds of change in one scene, with movers crossing things that stand still, so that a
// redrawn rectangle often cuts through a still item and must restore just that part.
TEST_F(DamageTest, MovingTurningFadingAndOverlappingMatchTheWholeFrame) {
  auto scene = [&](int i) {
    RenderFrame f = Backdrop();
    auto& world = f.passes[0].list.items;
    float t = static_cast<float>(i);
    world.push_back(Picture({300, 270}, {200, 150}));  // still, under others
    // Still things drawn by stretching or turning, crossed by small movers.
    DrawItem panel;
    panel.sprite = frame;
    panel.sliced = true;
    panel.center = {480, 150};
    // Fractional sizes put the edges between pixels, where a clipped draw that rounds differently
    // would show.
    panel.size = {421.3f, 93.7f};
    world.push_back(panel);
    world.push_back(Picture({150, 420}, {101.7f, 77.3f}, 33));
    world.push_back(Picture({100 + t * 19, 150}, {50, 40}));
    // Half a pixel sideways each step, so its position falls between pixels on every odd step.
    world.push_back(Picture({150 + t * 0.5f, 330 + t * 4}, {40, 30}));
    world.push_back(Picture({150 + t * 13.3f, 260 + t * 0.7f}, {96, 72}));  // slides across it
    world.push_back(Picture({600, 300}, {120, 90}, t * 7.3f));              // turns
    // Whole-number division: the angle stays for five steps, then jumps by 90 degrees. The
    // negative width mirrors the picture.
    world.push_back(Picture({780, 200}, {-64, 48}, 90 * (i / 5)));  // mirrored, quarter turns
    float pulse = 1 + 0.05f * std::sin(t * 0.4f);
    world.push_back(Picture({450, 420}, {130 * pulse, 100 * pulse}));               // pulses
    // Reaches zero at step 25 and is held there, so the rest of the run has an item that is listed
    // but invisible.
    world.push_back(Picture({330, 300}, {90, 90}, 0, std::max(0.0f, 1 - t / 25)));  // fades out
    DrawItem bar;
    bar.kind = DrawItem::Kind::kRect;
    bar.center = {700, 450};
    bar.size = {160, 30};
    bar.rotation = -t * 3;
    bar.color = {1, 0.5f, 0, 0.6f};
    world.push_back(bar);
    // The number changes every fourth step while the text moves on every step, so old glyphs and
    // the old place must both be cleared.
    f.ui.items.push_back(Text(std::to_string(i / 4) + " + 8", {320 + t * 2.5f, 280}, 40));
    f.ui.items.push_back(Text("7 × 3", {620, 120}, 34, t * 5));
    // Stands still over the panel at a fractional position and size, while the picture added after
    // it passes across.
    f.ui.items.push_back(Text("15 + 12", {480.3f, 150.6f}, 33.3f));
    f.ui.items.push_back(Picture({90 + t * 21, 150}, {30, 30}));
    return f;
  };
  Play(scene, 40);
}

// Here objects do not move: they disappear, come back or change order, and their old pixels must
// go with them.
TEST_F(DamageTest, CreatedDestroyedHiddenAndRestackedObjectsLeaveNothingBehind) {
  auto scene = [&](int i) {
    RenderFrame f = Backdrop();
    auto& world = f.passes[0].list.items;
    // Missing from step 6 to 9. While it is gone the items after it move up one place in the list,
    // though they look the same.
    if (i < 6 || i > 9) world.push_back(Picture({200, 200}, {100, 80}));  // destroyed, then back
    DrawItem a = Picture({420, 250}, {150, 110});
    DrawItem b = Picture({470, 280}, {150, 110}, 20);
    // The order flips every second step with both pieces in place, so the overlap changes although
    // neither item does.
    if (i % 4 < 2) {  // the two overlapping pieces swap which is on top
      world.push_back(a);
      world.push_back(b);
    } else {
      world.push_back(b);
      world.push_back(a);
    }
    DrawItem hidden = Picture({700, 300}, {90, 90});
    if (i % 3 == 0) hidden.color.a = 0;  // shown and hidden
    world.push_back(hidden);
    // Empty on even steps and drawn over the picture that is itself hidden every third step, so
    // each of the two also changes while the other is there or not.
    f.ui.items.push_back(Text(i % 2 ? "12" : "", {700, 300}, 30));  // text comes and goes
    return f;
  };
  Play(scene, 16);
}

TEST_F(DamageTest, SlicedFilledAndCameraChangesMatchTheWholeFrame) {
  auto scene = [&](int i) {
    // At step 8 the background changes, which touches the whole screen and not just the items.
    RenderFrame f = Backdrop(i < 8 ? Color::Rgb(200, 230, 250) : Color::Rgb(250, 220, 200));
    // An overlay camera that does not clear, drawing after the first.
    f.passes.push_back({});
    f.passes[1].clear = false;
    DrawItem panel;
    panel.sprite = frame;
    panel.sliced = true;
    panel.center = {480, 270};
    // Both sides grow by fractions of a pixel, so the stretched middle is different each time
    // while the borders keep their thickness.
    panel.size = {300 + i * 11.7f, 180 + i * 3.1f};
    f.passes[0].list.items.push_back(panel);
    DrawItem bar = panel;
    bar.center = {480, 80};
    bar.size = {400, 40};
    // Fills from 0.1 to 0.8 over the 14 steps with its box unchanged; the picture below shrinks
    // from 0.9 to 0.34 in the same way.
    bar.fillAmount = 0.1f + 0.05f * i;
    f.passes[1].list.items.push_back(bar);
    DrawItem cut = Picture({200, 420}, {128, 96});
    cut.fillAmount = 0.9f - 0.04f * i;
    f.ui.items.push_back(cut);
    return f;
  };
  Play(scene, 14);
}

TEST_F(DamageTest, OnlyTheChangedPartIsDrawnAndAStillFrameDrawsNothing) {
  auto scene = [&](int i) {
    RenderFrame f = Backdrop();
    // A still row at height 300, well away from the mover at 100. If any of these were redrawn
    // without need, the area would grow.
    for (int k = 0; k < 20; ++k)
      f.passes[0].list.items.push_back(Picture({60.0f + k * 45, 300}, {40, 30}));
    // Moves 9 px in each of steps 1 to 3 and then stays at x = 127, so steps 4 and 5 repeat the
    // same frame.
    f.passes[0].list.items.push_back(Picture({100.0f + (i < 3 ? i : 3) * 9, 100}, {64, 48}));
    return f;
  };
  auto areas = Play(scene, 5);
  ASSERT_EQ(areas.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(areas[i], 0);
    // The limit is 10368 pixels. The mover's 64x48 box in its old and new place comes to 6144 at
    // most, even with the overlap counted twice.
    EXPECT_LT(areas[i], 960 * 540 / 50) << "step " << i + 1;  // the mover's old and new place
  }
  EXPECT_EQ(areas[3], 0);  // nothing moved
  EXPECT_EQ(areas[4], 0);
}

TEST_F(DamageTest, ANewOutputSizeMidAnimationDrawsWhole) {
  auto scene = [&](int i) {
    RenderFrame f = Backdrop();
    f.passes[0].list.items.push_back(Picture({200.0f + i * 17, 270}, {96, 72}, i * 9.0f));
    return f;
  };
  auto areas = Play(scene, 8, [&](int i) {
    // 960x540 fitted into 720 across becomes 720x405, which leaves 135 rows for the bars.
    if (i == 4) canvas->SetOutputSize(720, 540);  // narrower: bars above and below
  });
  ASSERT_EQ(areas.size(), 8u);
  EXPECT_EQ(areas[3], 720LL * 540);  // the resized frame is drawn whole, bars included
  // The step after the resize goes back to drawing only what changed.
  EXPECT_LT(areas[4], 720LL * 540 / 4);
}

// A backdrop-sized picture is drawn from its scaled copy; its whole pixels are let go between
// uses and decoded again only for a new copy, with the same pixels as one kept whole.
TEST_F(DamageTest, LargePicturesAreLetGoAfterTheirCopiesAndDrawTheSame) {
  WritePattern(root / "large.png", 1024, 720);
  std::string error;
  // The same file loaded in two ways: this texture starts without pixels, while the one from
  // Decode has them and serves as the reference.
  auto lazy = TextureLoader::Load(root / "large.png", error);
  auto kept = canvas->Decode(root / "large.png", error);
  ASSERT_TRUE(lazy && kept) << error;
  EXPECT_EQ(lazy->native, nullptr) << "decoded before anything draws it";
  // The size must be known without decoding, because the sprite's rectangle is made from it.
  EXPECT_EQ(lazy->width, 1024);
  auto sprite = [](std::shared_ptr<Texture> t) {
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    return s;
  };
  SpritePtr lazySprite = sprite(lazy), keptSprite = sprite(kept);
  // Draws one centred picture whole and returns the screen. Each call is also one more frame for
  // the canvas, which is what lets a texture rest.
  auto drawn = [&](const SpritePtr& s, Vector2 size, float rotation = 0) {
    RenderFrame f = Backdrop();
    DrawItem d = Picture({480, 270}, size, rotation);
    d.sprite = s;
    f.passes[0].list.items.push_back(d);
    canvas->Draw(f);
    return Pixels();
  };
  // Comes back to the first size at the end, so a size that was drawn before is compared again as
  // well.
  for (Vector2 size : {Vector2{600, 400}, Vector2{610, 410}, Vector2{600, 400}}) {
    std::vector<Uint32> fromLazy = drawn(lazySprite, size);
    EXPECT_EQ(fromLazy, drawn(keptSprite, size)) << size.x;
  }
  // New sizes close together hold it whole while it keeps making copies; it goes once it rests.
  EXPECT_NE(lazy->native, nullptr);
  // Sixty frames at a size that already has its copy, so the whole picture is not needed in any of
  // them.
  auto rest = [&] {
    for (int i = 0; i < 60; ++i) drawn(lazySprite, {600, 400});
  };
  rest();
  EXPECT_EQ(lazy->native, nullptr);
  // After a rest, a single new size decodes the picture, makes its copy and lets the pixels go
  // within the same draw. The second new size right after it makes the canvas hold on to them.
  drawn(lazySprite, {620, 420});
  EXPECT_EQ(lazy->native, nullptr) << "one new copy after a rest";
  drawn(lazySprite, {630, 430});
  EXPECT_NE(lazy->native, nullptr);
  rest();
  EXPECT_EQ(lazy->native, nullptr);
  // The texture from Decode is not let go, even after all these frames.
  EXPECT_NE(kept->native, nullptr);
  // Drawn turned, straight from the whole picture: it stays.
  std::vector<Uint32> turned = drawn(lazySprite, {600, 400}, 10);
  EXPECT_NE(lazy->native, nullptr);
  EXPECT_EQ(turned, drawn(keptSprite, {600, 400}, 10));
  // One upright draw, which can use its copy, is not enough to release the pixels after the turned
  // one.
  drawn(lazySprite, {600, 400});
  EXPECT_NE(lazy->native, nullptr);
}

TEST_F(DamageTest, TranslucentPicturesCopiedInPartsMatchOneBlend) {
  // However the canvas writes a picture's copy itself, the screen must show what SDL blending that
  // copy whole gives.
  SDL_Surface* source = IMG_Load((root / "pattern.png").string().c_str());
  ASSERT_TRUE(source);
  // A second surface and renderer, apart from the canvas, on which the expected picture is built
  // with plain SDL calls.
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* reference = SDL_CreateSoftwareRenderer(expected);
  // A 64x48 picture centred at (20, 20) starts at x = -12 and y = -4, and one at (950, 530) runs
  // past the opposite corner, so both are only partly drawn.
  struct Case {
    Vector2 at;
    Color color;
  } cases[] = {
      {{100, 100}, {1, 1, 1, 1}},    {{20, 20}, {1, 1, 1, 1}},  // cut by the screen's corner
      {{950, 530}, {1, 1, 1, 1}},    {{500, 300}, {1, 0.5f, 0.25f, 1}},  // tinted
      {{600, 200}, {1, 1, 1, 0.5f}},                                     // faded
  };
  for (const Case& c : cases) {
    RenderFrame f = Backdrop();
    DrawItem d = Picture(c.at, {64, 48});
    d.color = c.color;
    f.passes[0].list.items.push_back(d);
    canvas->Draw(f);
    // Must be the same colour as Backdrop's default, or every pixel around the picture would
    // differ.
    SDL_FillRect(expected, nullptr, SDL_MapRGBA(expected->format, 200, 230, 250, 255));
    // Rounded, not cut off: 0.5 becomes 128 and 0.25 becomes 64.
    SDL_Color k = {static_cast<Uint8>(std::lround(c.color.r * 255)),
                   static_cast<Uint8>(std::lround(c.color.g * 255)),
                   static_cast<Uint8>(std::lround(c.color.b * 255)),
                   static_cast<Uint8>(std::lround(c.color.a * 255))};
    // The canvas draws from a copy made once in a target: make the same copy, then blend it whole.
    SDL_Texture* picture = SDL_CreateTextureFromSurface(reference, source);
    SDL_Texture* whole =
        SDL_CreateTexture(reference, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 48);
    SDL_SetRenderTarget(reference, whole);
    SDL_SetRenderDrawColor(reference, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_NONE);
    SDL_RenderClear(reference);
    // With blending on, the copy's colours would be multiplied by alpha here and again in the
    // final draw, and soft edges would come out too dark.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_FRect all{0, 0, 64, 48};
    SDL_RenderCopyExF(reference, picture, nullptr, &all, 0, nullptr, SDL_FLIP_NONE);
    SDL_SetRenderTarget(reference, nullptr);
    SDL_DestroyTexture(picture);
    // Tint and fade go on the finished copy, as the last step before the blend, and not into the
    // copy itself.
    SDL_SetTextureColorMod(whole, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(whole, k.a);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    // Rows of the canvas run top-down; its logical y runs up.
    SDL_Rect to{static_cast<int>(c.at.x) - 32, 540 - static_cast<int>(c.at.y) - 24, 64, 48};
    SDL_RenderCopy(reference, whole, nullptr, &to);
    // SDL may hold draw commands back; they must be carried out before the surface's memory is
    // read below.
    SDL_RenderFlush(reference);
    SDL_DestroyTexture(whole);
    std::vector<Uint32> want(static_cast<size_t>(960) * 540);
    for (int y = 0; y < 540; ++y)
      std::memcpy(&want[static_cast<size_t>(y) * 960],
                  static_cast<Uint8*>(expected->pixels) + y * expected->pitch, 960 * 4);
    std::vector<Uint32> got = Pixels();
    size_t wrong = 0;
    for (size_t p = 0; p < got.size(); ++p) wrong += got[p] != want[p];
    EXPECT_EQ(wrong, 0u) << c.at.x << ", " << c.at.y;
  }
  // The renderer goes before the surface it draws on.
  SDL_DestroyRenderer(reference);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(source);
}

TEST_F(DamageTest, WebpPicturesDecodeIntoTheirTexturesAsTheImageLibraryDecodesThem) {
  const std::filesystem::path images =
      std::filesystem::path(NUMBLOOM_SOURCE_DIR) / "tests/fixtures/images";
  // `opaque` is what the decoder should report for the file; only the last picture has
  // transparency.
  struct Case {
    const char* name;
    bool opaque;
  } cases[] = {
      {"lossy-37x21.webp", true}, {"lossless-37x21.webp", true}, {"alpha-37x21.webp", false}};
  for (const Case& c : cases) {
    std::string error;
    auto texture = canvas->Decode(images / c.name, error);
    ASSERT_TRUE(texture && texture->native) << c.name << error;
    EXPECT_EQ(texture->opaque, c.opaque) << c.name;
    auto* native = static_cast<SDL_Texture*>(texture->native);
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(native, &format, nullptr, &w, &h);
    SDL_Surface* loaded = IMG_Load((images / c.name).string().c_str());
    ASSERT_TRUE(loaded);
    // The texture SDL makes from the library's surface: the same format, so it draws the same.
    SDL_Texture* reference = SDL_CreateTextureFromSurface(renderer, loaded);
    // Only the format of this texture is of interest, so it is destroyed as soon as that is known.
    Uint32 referenceFormat = 0;
    SDL_QueryTexture(reference, &referenceFormat, nullptr, nullptr, nullptr);
    SDL_DestroyTexture(reference);
    // One side is made a std::string so that the names are compared by content and not by address.
    // Names also read better than numbers when the check fails.
    EXPECT_EQ(SDL_GetPixelFormatName(format), std::string(SDL_GetPixelFormatName(referenceFormat)))
        << c.name;
    // Brings the library's pixels into the layout of the texture, so both can be compared value by
    // value.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, format, 0);
    ASSERT_TRUE(want);
    EXPECT_EQ(w, want->w);
    EXPECT_EQ(h, want->h);
    void* pixels = nullptr;
    int pitch = 0;
    // SDL locks only streaming textures, so this also requires that Decode made one.
    ASSERT_EQ(SDL_LockTexture(native, nullptr, &pixels, &pitch), 0) << c.name;
    // Without alpha only the colour bytes count: the fourth byte of such a format is unused.
    Uint32 mask = SDL_ISPIXELFORMAT_ALPHA(format) ? 0xffffffffu : 0x00ffffffu;
    int wrong = 0;
    for (int y = 0; y < want->h; ++y)
      for (int x = 0; x < want->w; ++x) {
        // The pitch counts bytes, so the row is found with a byte pointer before it is read as
        // pixels.
        Uint32 got = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch)[x];
        Uint32 expected =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(want->pixels) + y * want->pitch)[x];
        wrong += (got & mask) != (expected & mask);
      }
    SDL_UnlockTexture(native);
    EXPECT_EQ(wrong, 0) << c.name;
    SDL_FreeSurface(want);
    SDL_FreeSurface(loaded);
  }
}

TEST_F(DamageTest, CopiesOfWhatLeftTheScreenGoButAStillScreenKeepsItsOwn) {
  // The icon stays in place and can be left out; the mover changes only its position, not its
  // size.
  auto frameWith = [&](bool icon, float moverX) {
    RenderFrame f = Backdrop();
    if (icon) f.passes[0].list.items.push_back(Picture({200, 200}, {64, 48}));
    f.passes[0].list.items.push_back(Picture({moverX, 400}, {40, 30}));
    return f;
  };
  canvas->Draw(frameWith(true, 100));
  // Both items show the same picture, but at different sizes, and each size has a copy of its own.
  EXPECT_EQ(canvas->preparedCopies(), 2u);
  // Resting, nothing ages: the copies stay however long the screen is still.
  for (int i = 0; i < 300; ++i) canvas->DrawChanges(frameWith(true, 100));
  EXPECT_EQ(canvas->preparedCopies(), 2u);
  // The icon leaves while something else moves: its copy goes after a while, the mover's stays.
  for (int i = 0; i < 200; ++i)
    canvas->DrawChanges(frameWith(false, 100.0f + static_cast<float>(i)));
  // The mover is in another place each frame but keeps its size, so it goes on using one copy and
  // does not add more.
  EXPECT_EQ(canvas->preparedCopies(), 1u);
}

}  // namespace
}  // namespace engine
