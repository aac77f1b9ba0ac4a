#include "engine/audio/CueMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlMixer.h"

namespace engine {
namespace {

// A stereo clip whose every frame is different: left = 1 + frame, right = -(1 + frame).
std::vector<int16_t> Ramp(int frames) {
  std::vector<int16_t> s;
  for (int f = 0; f < frames; ++f) {
    s.push_back(static_cast<int16_t>(1 + f));
    s.push_back(static_cast<int16_t>(-(1 + f)));
  }
  return s;
}

// The device pulls a buffer at a time, as its thread does.
std::vector<int16_t> Pull(CueMix& mix, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 7);
  mix.Render(out.data(), frames);
  return out;
}

// A cue started between two buffers is heard from the first frame of the very next one: nothing
// is mixed ahead, so it waits at most one cue buffer, which is shorter than a 60 Hz frame.
TEST(CueMixTest, ACueIsHeardFromTheNextBufferAndPlaysOnWithoutAGap) {
  static_assert(SdlMixer::kCueFrames * 60 < 44100, "a cue buffer must be shorter than a frame");
  CueMix mix;
  std::vector<int16_t> clip = Ramp(700);
  EXPECT_EQ(Pull(mix, 512), std::vector<int16_t>(1024, 0)) << "silence while nothing plays";
  mix.Start(0, clip.data(), 700, false, 1);
  std::vector<int16_t> first = Pull(mix, 512), second = Pull(mix, 512);
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[1], -1);
  EXPECT_EQ(first[1022], 512);
  EXPECT_EQ(second[0], 513) << "the next buffer goes on where the last one stopped";
  EXPECT_EQ(second[2 * 187], 700);
  EXPECT_EQ(second[2 * 188], 0) << "silence after its end";
  EXPECT_FALSE(mix.Playing(0));
  EXPECT_EQ(mix.FreeSlot(), 0);
}

TEST(CueMixTest, LoopsWrapStopSilencesAndOverlapsAddUpToFullScale) {
  CueMix mix;
  std::vector<int16_t> clip = Ramp(100);
  mix.Start(3, clip.data(), 100, true, 0.5f);
  std::vector<int16_t> out = Pull(mix, 250);
  EXPECT_EQ(out[2 * 99], 50);
  EXPECT_EQ(out[2 * 100], 1) << "a loop starts over at once";  // 1 * 0.5 rounds away from zero
  EXPECT_EQ(out[2 * 249], 25);
  EXPECT_TRUE(mix.Playing(3));
  EXPECT_EQ(mix.FreeSlot(), 0);
  mix.Stop(3);
  EXPECT_FALSE(mix.AnyPlaying());
  EXPECT_EQ(Pull(mix, 16), std::vector<int16_t>(32, 0));

  std::vector<int16_t> loud(64, 30000);
  mix.Start(0, loud.data(), 32, false, 1);
  mix.Start(1, loud.data(), 32, false, 1);
  mix.Start(2, clip.data(), 100, false, 1);
  mix.SetGain(2, 0);
  out = Pull(mix, 8);
  EXPECT_EQ(out[0], 32767) << "two loud cues hold at full scale instead of wrapping round";
  mix.Stop(0);
  mix.Stop(1);
  EXPECT_EQ(Pull(mix, 8), std::vector<int16_t>(16, 0)) << "a cue at no gain is silent";
  EXPECT_TRUE(mix.Playing(2));
}

}  // namespace
}  // namespace engine
