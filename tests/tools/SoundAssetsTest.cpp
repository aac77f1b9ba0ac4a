// Checks the sounds and music the build synthesizes: present, playable by the mixer, audible,
// never clipping, click-free at the edges, and music loops that join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
  double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
  // Channel 0 is enough for the level checks; it carries everything in a mono file.
  int At(size_t frame) const { return samples[frame * channels]; }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}

// Walks the RIFF chunks; returns false with `error` set when the file is not a WAV we can play.
bool ReadWav(const fs::path& path, Wav& wav, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "missing", false;
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
    return error = "not RIFF/WAVE", false;
  bool haveFmt = false, haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (body + size > b.size()) return error = "chunk runs past the end", false;
    if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
      wav.format = U16(b, body);
      wav.channels = U16(b, body + 2);
      wav.rate = static_cast<int>(U32(b, body + 4));
      wav.bits = U16(b, body + 14);
      haveFmt = true;
    } else if (!std::memcmp(b.data() + at, "data", 4)) {
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<int16_t>(U16(b, body + 2 * i));
      haveData = true;
    }
    at = body + size + (size & 1);
  }
  if (!haveFmt || !haveData) return error = "no fmt or data chunk", false;
  return true;
}

double PeakDb(const Wav& w) {
  int peak = 0;
  for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

double RmsDb(const Wav& w) {
  double sum = 0;
  for (int16_t s : w.samples) sum += double(s) * s;
  return 10.0 * std::log10(std::max(sum / std::max<size_t>(w.samples.size(), 1), 1.0) /
                           (32768.0 * 32768.0));
}

fs::path AssetPath(const std::string& rel) {
  return fs::path(NUMBLOOM_TEST_ASSETS) / rel;
}

struct EffectCase {
  const char* file;
  double seconds;  // intended length
};

const EffectCase kEffects[] = {
    {"Sounds/button_tap.wav", 0.08},
    {"Sounds/coin_bonus.wav", 0.3},
    {"Sounds/receive_medal.wav", 0.8},
    {"Sounds/select_puzzle.wav", 0.5},
    {"Sounds/pick_up_piece.wav", 0.12},
    {"Sounds/return_piece.wav", 0.35},
    {"Sounds/place_piece.wav", 0.3},
    {"Sounds/puzzle_complete.wav", 1.8},
    {"Sounds/shuffle.wav", 0.5},
    {"Sounds/spin_piece.wav", 0.1},
    {"Sounds/not_snapping_piece.wav", 0.2},
    {"Sounds/turn_hint.wav", 0.55},
};

const char* const kMusic[] = {"Music/menu.wav", "Music/game_1.wav", "Music/game_2.wav",
                              "Music/game_3.wav"};

void ExpectPlayable(const Wav& w) {
  EXPECT_EQ(w.format, 1) << "integer PCM";
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 44100);
  EXPECT_EQ(w.samples.size() % std::max(w.channels, 1), 0u) << "partial frame";
}

TEST(SoundAssetsTest, EffectsAreShortSoftAndClickFree) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.file);
    Wav w;
    std::string error;
    ASSERT_TRUE(ReadWav(AssetPath(c.file), w, error)) << error;
    ExpectPlayable(w);
    EXPECT_EQ(w.channels, 1);
    EXPECT_NEAR(w.Seconds(), c.seconds, c.seconds * 0.25);
    // Loud enough to hear, with headroom: never at full scale.
    EXPECT_LE(PeakDb(w), -2.0);
    EXPECT_GE(PeakDb(w), -6.0);
    EXPECT_GT(RmsDb(w), -30.0) << "nearly silent";
    // Faded at both ends: starting or stopping mid-wave would click.
    ASSERT_GT(w.Frames(), 0u);
    EXPECT_LT(std::abs(w.At(0)), 330);
    EXPECT_LT(std::abs(w.At(w.Frames() - 1)), 330);
  }
}

TEST(SoundAssetsTest, MusicLoopsJoinWithoutAJump) {
  uintmax_t totalBytes = 0;
  for (const char* file : kMusic) {
    SCOPED_TRACE(file);
    Wav w;
    std::string error;
    ASSERT_TRUE(ReadWav(AssetPath(file), w, error)) << error;
    totalBytes += fs::file_size(AssetPath(file));
    ExpectPlayable(w);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_GE(w.Seconds(), 20.0);
    EXPECT_LE(w.Seconds(), 40.0);
    EXPECT_LE(PeakDb(w), -2.0);
    EXPECT_GT(RmsDb(w), -30.0) << "nearly silent";
    // Playing the end straight into the start must not step further than the waveform
    // itself moves from one sample to the next in the 10 ms on either side of the seam.
    const size_t n = w.Frames(), window = 441;
    ASSERT_GT(n, 2 * window);
    int localStep = 0;
    for (size_t i = 0; i + 1 < window; ++i) {
      localStep = std::max(localStep, std::abs(w.At(i + 1) - w.At(i)));
      localStep = std::max(localStep, std::abs(w.At(n - 1 - i) - w.At(n - 2 - i)));
    }
    EXPECT_LE(std::abs(w.At(0) - w.At(n - 1)), localStep);
  }
  for (const EffectCase& c : kEffects)
    if (fs::exists(AssetPath(c.file))) totalBytes += fs::file_size(AssetPath(c.file));
  EXPECT_LT(totalBytes, 15u * 1024 * 1024) << "sound assets outgrew their size budget";
}

// The read-aloud words, spoken at build time for every language the game offers: each one there,
// trimmed to the speech (so joined words follow each other closely), evenly loud and click-free.
TEST(SoundAssetsTest, VoiceWordsForEveryLanguage) {
  std::vector<std::string> words = {"plus", "minus", "times", "divided", "is"};
  for (int n = 0; n <= 200; ++n) words.push_back(std::to_string(n));
  for (const char* language : {"en", "es", "fr", "de", "pt"}) {
    for (const std::string& word : words) {
      std::string file = std::string("Voices/") + language + "/" + language + "_" + word + ".wav";
      SCOPED_TRACE(file);
      Wav w;
      std::string error;
      ASSERT_TRUE(ReadWav(AssetPath(file), w, error)) << error;
      EXPECT_EQ(w.format, 1);
      EXPECT_EQ(w.bits, 16);
      EXPECT_EQ(w.channels, 1);
      EXPECT_GE(w.Seconds(), 0.15);
      EXPECT_LE(w.Seconds(), 3.0);
      EXPECT_NEAR(PeakDb(w), -3.1, 0.5);
      ASSERT_GT(w.Frames(), 0u);
      EXPECT_LT(std::abs(w.At(0)), 330);
      EXPECT_LT(std::abs(w.At(w.Frames() - 1)), 330);
    }
  }
}

}  // namespace
