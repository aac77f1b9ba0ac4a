// Renders every sound effect and music loop of the game into the asset folder at build time.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/Wav.h"

// Exits with 2 on wrong usage, 1 when anything throws, and 0 once every file is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset-dir>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  try {
    const fs::path root = argv[1];
    fs::create_directories(root / "Sounds");
    fs::create_directories(root / "Music");
    auto start = Clock::now();
    int files = 0;
    // The explicit async policy gives the music its own thread while the effects are made and
    // written here; the default policy could defer it until get().
    auto music = std::async(std::launch::async, soundgen::MakeMusic);
    for (const soundgen::Effect& e : soundgen::MakeEffects()) {
      soundgen::WriteWav(root / e.file, e.mono, 1);
      ++files;
    }
    // get() waits for the music and rethrows what MakeMusic threw, so a failure there also reaches
    // the catch below.
    for (const soundgen::Track& t : music.get()) {
      soundgen::WriteWav(root / t.file, t.mono, 1);
      ++files;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("soundgen: %d files in %lld ms\n", files, static_cast<long long>(ms));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
