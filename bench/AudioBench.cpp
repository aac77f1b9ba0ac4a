// How soon a cue is heard and how often the sound devices wake, on the platform's audio device (the
// dummy driver unless SDL_AUDIODRIVER names another): each buffer a device is given is watched, and
// a cue counts as heard at its first loud sample (the music is near silent), at the time its buffer
// starts playing plus its place in the buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

void WriteLevelWav(const std::filesystem::path& path, float seconds, float level) {
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
  };
  const int rate = 44100;
  std::string data;
  std::string sample = le(static_cast<uint16_t>(static_cast<int16_t>(level * 32767)), 2);
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) data += sample;
  std::string fmt = le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2);
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" +
                     le(static_cast<uint32_t>(data.size()), 4) + data;
  std::ofstream(path, std::ios::binary)
      << "RIFF" << le(static_cast<uint32_t>(body.size()), 4) << body;
}

std::atomic<long long> g_buffers{0};
std::atomic<long long> g_causeNs{0};  // 0 while no cue is awaited
std::atomic<long long> g_heardNs{0};

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Lets `seconds` of real time pass the way the frame loop does: a tick every frame.
void Run(engine::SdlMixer& mixer, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    engine::Time::unscaledTime() += 0.016;
    mixer.Tick();
  }
}

double WakeupsPerSecond(engine::SdlMixer& mixer, double seconds) {
  long long before = g_buffers.load();
  Run(mixer, seconds);
  return static_cast<double>(g_buffers.load() - before) / seconds;
}

void BM_CueLatencyAndWakeups(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = std::filesystem::temp_directory_path() / "numbloom-cue-bench";
  std::filesystem::create_directories(dir);
  WriteLevelWav(dir / "tune.wav", 4, 0.02f);
  WriteLevelWav(dir / "cue.wav", 0.1f, 0.9f);
  auto mixer = engine::SdlMixer::Create([](const int16_t* stereo, int frames) {
    long long now = NowNs();
    g_buffers.fetch_add(1);
    if (g_causeNs.load() == 0 || g_heardNs.load() != 0) return;
    for (int i = 0; i < frames * 2; ++i)
      if (std::abs(stereo[i]) > 6000) {
        g_heardNs.store(now + static_cast<long long>(i / 2) * 1000000000LL / 44100);
        return;
      }
  });
  if (!mixer) {
    state.SkipWithError("no audio device");
    return;
  }
  auto tune = mixer->Load((dir / "tune.wav").string(), engine::ClipKind::kMusic);
  auto cue = mixer->Load((dir / "cue.wav").string(), engine::ClipKind::kEffect);
  std::vector<double> latencies;
  double musicAlone = 0, musicAfter = 0;
  for (auto _ : state) {
    mixer->Play(*tune, 1, true, false);
    Run(*mixer, engine::SdlMixer::kSleepAfterSeconds + 0.5);
    musicAlone = WakeupsPerSecond(*mixer, 3);
    // The first cue after a quiet stretch, then taps a child might make, at uneven moments.
    for (int i = 0; i < 24; ++i) {
      g_heardNs = 0;
      g_causeNs = NowNs();
      mixer->Play(*cue, 1, false, false);
      while (g_heardNs.load() == 0 && NowNs() - g_causeNs.load() < 1000000000LL)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      latencies.push_back(static_cast<double>(g_heardNs.load() - g_causeNs.load()) / 1e6);
      g_causeNs = 0;
      Run(*mixer, 0.25 + 0.037 * (i % 7));
    }
    Run(*mixer, engine::SdlMixer::kSleepAfterSeconds + 0.5);
    musicAfter = WakeupsPerSecond(*mixer, 3);
  }
  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  state.counters["first_cue_ms"] = latencies.front();
  state.counters["cue_median_ms"] = sorted[sorted.size() / 2];
  state.counters["cue_max_ms"] = sorted.back();
  state.counters["music_wakeups_per_s"] = musicAlone;
  state.counters["music_after_cues_wakeups_per_s"] = musicAfter;
  state.counters["cues_apart"] = mixer->cuesApart() ? 1 : 0;
  mixer.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CueLatencyAndWakeups)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
