// Content figures: opening the saved bundle, a sprite's first use (decode included), a loopback
// download of the whole bundle to disk, and how soon the first window shows a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/BenchSetUp.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/WebRequest.h"
#include "engine/render/TextureLoader.h"
#include "engine/storage/DataPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBundle = fs::path(NUMBLOOM_TEST_ASSETS) / "Bundles" / "puzzle-art.zip";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void BM_OpenSavedBundle(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto bundle = engine::ContentBundle::OpenFile(kBundle, error);
    if (!bundle) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(bundle);
  }
}
BENCHMARK(BM_OpenSavedBundle)->Unit(benchmark::kMillisecond);

// Decodes to pixels as a renderer would, so the figure includes the PNG decode.
void InstallPixelDecoder() {
  engine::TextureLoader::InstallMemory([](std::shared_ptr<const std::vector<unsigned char>> png,
                                          const std::string& label,
                                          std::string& error) -> std::shared_ptr<engine::Texture> {
    SDL_RWops* rw = SDL_RWFromConstMem(png->data(), static_cast<int>(png->size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) {
      error = label;
      return nullptr;
    }
    auto tex = std::make_shared<engine::Texture>();
    tex->width = s->w;
    tex->height = s->h;
    tex->source = label;
    SDL_FreeSurface(s);
    return tex;
  });
}

void BM_BundleSpriteFirstUse(benchmark::State& state, const char* name) {
  InstallPixelDecoder();
  std::string error;
  auto bundle = engine::ContentBundle::OpenFile(kBundle, error);
  if (!bundle) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    bundle->UnloadAll();
    if (!bundle->LoadSprite(name)) state.SkipWithError("sprite missing");
  }
  engine::TextureLoader::InstallMemory({});
}
BENCHMARK_CAPTURE(BM_BundleSpriteFirstUse, Picture, "Completed Puzzle 30")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BundleSpriteFirstUse, Piece, "Puzzle-30-Piece-7")
    ->Unit(benchmark::kMillisecond);

void BM_LoopbackDownloadToDisk(benchmark::State& state) {
  std::string body = ReadAll(kBundle);
  httplib::Server server;
  server.Get("/bundle", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/zip");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  fs::path out = fs::temp_directory_path() / "numbloom-bench-download" / "spritesandroid";
  for (auto _ : state) {
    auto r = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/bundle");
    while (!r->isDone()) r->Poll();  // a frame's poll, back to back
    if (!r->error().empty()) state.SkipWithError(r->error().c_str());
    engine::WriteFileAtomic(out, std::span<const uint8_t>(r->data()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  server.stop();
  t.join();
  fs::remove_all(out.parent_path());
}
BENCHMARK(BM_LoopbackDownloadToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// From starting the game with a window to its first frame shown (the start screen). Needs a
// display; skipped without one.
void BM_FirstWindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  fs::path dir = fs::temp_directory_path() / "numbloom-bench-window";
  for (auto _ : state) {
    // The reply to a step comes once that frame is presented in the window.
    double seconds =
        bench::SecondsToFirstReply({"--driver", "--data-dir", dir.string()}, R"({"cmd":"step"})");
    if (seconds < 0) state.SkipWithError("could not start the game");
    state.SetIterationTime(seconds);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FirstWindowFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
