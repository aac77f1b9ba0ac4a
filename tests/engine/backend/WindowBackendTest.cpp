/*
 * Compares what the window shows after incremental drawing with a screenshot of the same frame.
 * The fixture builds a small scene of two overlapping-capable sprites, Frame moves them and
 * renders, and StalePixels counts the differences. The tests put resizes and lost-surface events
 * between frames and expect a count of zero.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/TestImages.h"

namespace engine {
namespace {

// The real window backend on SDL's window-less video driver: its surface keeps the pixels of
// earlier frames, so anything a changed-rectangle draw forgets would stay on it.
class WindowBackendTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    SetLogToStderr(false);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    world = std::make_unique<World>();
    root = testing::FreshDir("window");
    testing::WritePng(root / "red.png", 80, 80, {255, 0, 0, 255});
    testing::WritePng(root / "soft.png", 60, 40, {20, 160, 60, 140});
    Resources::SetAssetRoot(root);
    backend = SdlWindowBackend::Create({.width = 960, .height = 540});
    // A skip here also skips the test body, but TearDown still runs, so it has to cope with a null
    // backend.
    if (!backend) GTEST_SKIP() << "no window";
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
    Scene& scene = *SceneManager::ActiveScene();
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(90, 120, 200);
    // The second piece is translucent and sorted above the opaque red one, so where they meet its
    // pixels depend on what was drawn beneath.
    for (int i = 0; i < 2; ++i) {
      GameObject* o = scene.CreateObject("Piece");
      auto* r = o->AddComponent<SpriteRenderer>();
      r->sprite = Resources::LoadSprite(i ? "soft" : "red");
      r->sortingOrder = i;
      pieces[i] = o;
    }
  }
  void TearDown() override {
    backend.reset();  // it takes its hooks out of the world it was made in
    world.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    SetLogToStderr(true);
  }
  // The pose depends on i alone: i = 3 puts the first piece at (-3.9, -1.1) and the second at x =
  // 3.5. Calling it again with the same i therefore changes nothing in the scene.
  void Frame(int i) {
    pieces[0]->transform().SetLocalPosition({-6 + i * 0.7f, 0.3f * i - 2, 0});
    pieces[0]->transform().SetLocalRotationZ(i * 11.0f);
    pieces[1]->transform().SetLocalPosition({5 - i * 0.5f, 1, 0});
    backend->PumpEvents();
    backend->Render();
  }
  // Number of pixels where the window differs from the same frame drawn whole.
  int StalePixels() {
    // Copied before the screenshot is taken, and in the same pixel format as the copy of the PNG,
    // so the pixels can be compared directly.
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(backend->window()),
                                                  SDL_PIXELFORMAT_ARGB8888, 0);
    auto shot = root / "whole.png";
    EXPECT_TRUE(backend->Screenshot(shot.string()));
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    int stale = 0;
    // A size mismatch fails here without ending the function, so the loops stay within the smaller
    // of the two.
    EXPECT_EQ(shown->w, whole->w);
    EXPECT_EQ(shown->h, whole->h);
    for (int y = 0; y < std::min(shown->h, whole->h); ++y)
      for (int x = 0; x < std::min(shown->w, whole->w); ++x)
        stale += !(testing::PixelAt(shown, x, y) == testing::PixelAt(whole, x, y));
    SDL_FreeSurface(shown);
    SDL_FreeSurface(whole);
    return stale;
  }

  std::filesystem::path root;
  std::unique_ptr<SdlWindowBackend> backend;
  GameObject* pieces[2] = {};
};

TEST_F(WindowBackendTest, AResizeMidAnimationLeavesNoStalePixels) {
  for (int i = 0; i < 4; ++i) Frame(i);
  EXPECT_EQ(StalePixels(), 0);
  // Same 16:9 shape as the 960 by 540 start, so only the scale changes; 900 by 700 below changes
  // the shape as well.
  SDL_SetWindowSize(backend->window(), 1280, 720);
  Frame(4);
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(backend->window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(StalePixels(), 0);
  for (int i = 5; i < 8; ++i) Frame(i);
  SDL_SetWindowSize(backend->window(), 900, 700);  // taller: bars above and below
  Frame(8);
  // A second frame at the new size builds on what the first one left in the window.
  Frame(9);
  EXPECT_EQ(StalePixels(), 0);
}

TEST_F(WindowBackendTest, ExposedOrResetSurfacesAreDrawnWhole) {
  for (const Uint32 event : {static_cast<Uint32>(SDL_WINDOWEVENT), Uint32{SDL_RENDER_TARGETS_RESET},
                             Uint32{SDL_RENDER_DEVICE_RESET}}) {
    SCOPED_TRACE(event);
    Frame(3);
    // The platform threw the picture away; nothing in the scene changed.
    SDL_Surface* surface = SDL_GetWindowSurface(backend->window());
    // Magenta appears nowhere in the scene, so a pixel that is not redrawn counts as stale.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    SDL_Event e{};
    e.type = event;
    // SDL_Event is a union; these window fields matter for SDL_WINDOWEVENT, while the two render
    // events are told by their type.
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&e);
    // Same pose as before, so movement gives no reason to redraw and only the event can bring the
    // picture back.
    Frame(3);
    EXPECT_EQ(StalePixels(), 0);
  }
}

}  // namespace
}  // namespace engine
