#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

namespace engine {
namespace {

// A board-like scene: 40 pieces with a number on most of them, plus a few labels.
struct BoardScene {
  std::unique_ptr<World> world;
  std::unique_ptr<HeadlessBackend> backend;
  GameObject* mover = nullptr;

  BoardScene() {
    SetLogToStderr(false);
    auto root = std::filesystem::temp_directory_path() / "numbloom_render_bench";
    std::filesystem::create_directories(root);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 120, 60, 255));
    IMG_SavePNG(s, (root / "piece.png").string().c_str());
    SDL_FreeSurface(s);
    world = std::make_unique<World>();
    Resources::SetAssetRoot(root);
    backend = HeadlessBackend::Create({.headless = true});
    SceneManager::RegisterScene("Bench", [this](Scene& scene) {
      GameObject* cam = scene.CreateObject("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(250, 240, 220);
      SpritePtr piece = Resources::LoadSprite("piece");
      for (int i = 0; i < 40; ++i) {
        GameObject* o = scene.CreateObject("Piece " + std::to_string(i));
        o->transform().SetLocalPosition({-7 + (i % 8) * 2.0f, -3.6f + (i / 8) * 1.8f, 0});
        o->transform().SetLocalRotationZ(static_cast<float>(i * 7 % 30) - 15);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = piece;
        r->sortingOrder = i % 3;
        if (i < 32) {
          auto* t = o->CreateChild("Label")->AddComponent<TextMesh>();
          t->text = std::to_string(i % 9 + 1) + (i % 2 ? " + " : " ÷ ") + std::to_string(i % 5 + 1);
          t->fontSize = 4;
          t->sortingOrder = 5;
          t->bold = i % 4 == 0;
        }
        if (i == 0) mover = o;
      }
    });
    SceneManager::LoadSceneNow("Bench");
  }
  ~BoardScene() {
    backend.reset();
    world.reset();
  }
};

// A full software-rendered frame: collect, sort, rasterise 40 sprites and 32 cached texts.
void BM_HeadlessFrame(benchmark::State& state) {
  BoardScene board;
  float x = 0;
  for (auto _ : state) {
    // Something moves every frame, or the unchanged frame would be skipped.
    x += 0.01f;
    board.mover->transform().SetLocalPosition({-7 + x - std::floor(x), -3.6f, 0});
    board.backend->Render();
  }
  state.counters["drawn"] = board.backend->drawnFrames();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

// Only turning the scene into draw lists and hashing them (what a still frame costs).
void BM_CollectAndHash(benchmark::State& state) {
  BoardScene board;
  board.backend->Render();
  RenderFrame frame;
  for (auto _ : state) {
    Renderer::Collect(frame);
    benchmark::DoNotOptimize(frame.Hash());
  }
}
BENCHMARK(BM_CollectAndHash)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

#include "app/App.h"
#include "engine/input/Input.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"

namespace engine {
namespace {

// The game's own scenes on the off-screen software renderer, drawn by changed rectangles or whole.
struct GameScreen {
  std::unique_ptr<World> world;
  std::unique_ptr<HeadlessBackend> backend;
  GameScreen(const char* scene, bool damage) {
    SetLogToStderr(false);
    world = std::make_unique<World>();
    app::Options o;
    o.assetDir = NUMBLOOM_TEST_ASSETS;
    o.dataDir = (std::filesystem::temp_directory_path() / "numbloom-bench-damage").string();
    o.seed = 42;
    app::SetUpGame(o, nullptr);
    Engine::inputHook() = [] { Input::ProcessFrame(); };
    backend = HeadlessBackend::Create({.headless = true});
    backend->SetTracksDamage(damage);
    SceneManager::LoadSceneNow(scene, QV::Round{.puzzle = 3});
    for (int i = 0; i < 120; ++i) Engine::Frame(1 / 60.0f);  // entrances done, pulses under way
    backend->Render();
  }
  ~GameScreen() {
    backend.reset();  // takes its hooks out of its own world
    world.reset();
  }
};

// One frame of the operation menu at the ambient rate: four pulsing buttons.
void BM_PulsingMenuFrame(benchmark::State& state) {
  GameScreen screen("ProblemSelectScene", state.range(0) != 0);
  for (auto _ : state) {
    Engine::Frame(1 / 20.0f);
    screen.backend->Render();
  }
  state.counters["drawn"] = screen.backend->drawnFrames();
}
BENCHMARK(BM_PulsingMenuFrame)->ArgName("damage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One board frame with one piece turning.
void BM_BoardTurningPieceFrame(benchmark::State& state) {
  GameScreen screen("GamePlayScene", state.range(0) != 0);
  auto* gc = SceneManager::FindObjectOfType<GameController>();
  Transform& turning = gc->filledPieces[0]->transform();
  float angle = 0;
  for (auto _ : state) {
    angle += 3;
    turning.SetLocalRotationZ(angle);
    Engine::Frame(1 / 60.0f);
    screen.backend->Render();
  }
}
BENCHMARK(BM_BoardTurningPieceFrame)
    ->ArgName("damage")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// A piece dragged across the board: moved every frame as a finger moves it, p99 of the whole
// frame (update and drawing).
void BM_BoardDragFrame(benchmark::State& state) {
  GameScreen screen("GamePlayScene", state.range(0) != 0);
  auto* gc = SceneManager::FindObjectOfType<GameController>();
  Transform& dragged = gc->filledPieces[0]->transform();
  Vector3 from = dragged.position();
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    float t = static_cast<float>(i++ % 120) / 120;
    dragged.SetPosition(from + Vector3{t * 9, t * 2, 0});
    Engine::Frame(1 / 60.0f);
    screen.backend->Render();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_BoardDragFrame)
    ->ArgName("damage")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
