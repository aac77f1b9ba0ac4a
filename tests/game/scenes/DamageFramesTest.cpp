#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "tests/support/GameFixture.h"

namespace {

// Every scene of the game, played with the frames drawn by changed rectangles: each frame must
// equal the same frame drawn whole.
class DamageFramesTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    backend = engine::HeadlessBackend::Create({.headless = true});
    ASSERT_TRUE(backend);
    backend->SetTracksDamage(true);
    engine::Engine::renderHook() = [this] { Check(); };
  }
  void TearDown() override {
    GameFixture::TearDown();
    backend.reset();
  }
  std::vector<Uint32> Pixels() const {
    SDL_Surface* s = backend->surface();
    std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * s->w],
                  static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    return out;
  }
  void Check() {
    backend->Render();
    std::vector<Uint32> changed = Pixels();
    engine::RenderFrame whole;
    engine::Renderer::Collect(whole);
    backend->canvas()->Draw(whole);
    ++checked;
    if (changed != Pixels()) ++wrongFrames;
  }

  std::unique_ptr<engine::HeadlessBackend> backend;
  int checked = 0, wrongFrames = 0;
};

TEST_F(DamageFramesTest, EverySceneDrawsTheSameByChangedRectangles) {
  for (const std::string& name : engine::SceneManager::SceneNames()) {
    SCOPED_TRACE(name);
    checked = wrongFrames = 0;
    LoadNow(name);
    Seconds(2);  // entrances, pulses, fades
    if (auto* gc = engine::SceneManager::FindObjectOfType<GameController>();
        gc && !gc->filledPieces.empty()) {
      // A piece dragged across the board and let go, then the board settles.
      Drag(ScreenOf(gc->filledPieces[0]->gameObject()), {480, 270}, 20);
      Seconds(1);
      // The focus ring walks over the pieces, one is picked and its ring follows it to a sum.
      for (engine::Key k : {engine::Key::kTab, engine::Key::kTab, engine::Key::kReturn,
                            engine::Key::kLeft, engine::Key::kDown, engine::Key::kReturn}) {
        engine::Input::QueueKey(k, true);
        Frames(1);
        engine::Input::QueueKey(k, false);
        Frames(1);
      }
      Seconds(1);
    }
    // Any key on a menu shows the ring on its first button.
    engine::Input::QueueKey(engine::Key::kTab, true);
    Frames(1);
    engine::Input::QueueKey(engine::Key::kTab, false);
    Frames(2);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrongFrames, 0);
  }
}

}  // namespace
