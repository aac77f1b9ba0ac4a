#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixLevels.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Wav.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id + Le(static_cast<uint32_t>(body.size()), 4) + body;
  if (body.size() % 2) s += '\0';
  return s;
}
std::string Fmt(int channels, int rate, int bits) {
  int block = channels * bits / 8;
  return Chunk("fmt ", Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) +
                           Le(block, 2) + Le(bits, 2));
}
std::string Riff(const std::string& chunks) {
  return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks;
}
// Silence of the given shape.
std::string Wav(int channels, int rate, int bits, float seconds) {
  size_t bytes = static_cast<size_t>(seconds * rate) * channels * bits / 8;
  return Riff(Fmt(channels, rate, bits) + Chunk("data", std::string(bytes, '\0')));
}
// Mono 16-bit at one level throughout: the worst case for a mix, every sample at its peak at once.
std::string Level(float seconds, float level, int rate = 22050) {
  std::string sample = Le(static_cast<uint16_t>(static_cast<int16_t>(level * 32767)), 2), data;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) data += sample;
  return Riff(Fmt(1, rate, 16) + Chunk("data", data));
}

TEST(WavTest, LengthFromTheHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    float seconds;  // < 0: not readable
  };
  // 16000 bytes at 2 bytes per sample and 8000 samples per second last one second.
  const std::string oneSecondMono = std::string(16000, '\0');
  // The stereo case has 88200 bytes at 176400 per second, so 0.5 s, and its odd chunk fails a
  // reader that forgets the pad byte. With the size field at 0xFFFFFFFF the length has to come
  // from the bytes really there: 11025 at one byte per sample make 1 s. The cases with -1 must
  // give no value at all rather than a length of zero.
  const Case cases[] = {
      {"mono 16-bit", Riff(Fmt(1, 8000, 16) + Chunk("data", oneSecondMono)), 1.0f},
      {"stereo with an odd-sized chunk before the data",
       Riff(Fmt(2, 44100, 16) + Chunk("LIST", "abc") + Chunk("data", std::string(88200, '\0'))),
       0.5f},
      {"data size left unset by a streaming writer",
       Riff(Fmt(1, 11025, 8) + "data" + Le(0xFFFFFFFF, 4) + std::string(11025, '\0')), 1.0f},
      {"not a wave file", "OggS and then some more bytes", -1},
      {"data before fmt", Riff(Chunk("data", oneSecondMono) + Fmt(1, 8000, 16)), -1},
      {"fmt too short", Riff(Chunk("fmt ", "1234") + Chunk("data", oneSecondMono)), -1},
      {"no data chunk", Riff(Fmt(1, 8000, 16)), -1},
      {"zero sample rate", Riff(Fmt(1, 0, 16) + Chunk("data", oneSecondMono)), -1},
  };
  for (const Case& k : cases) {
    std::istringstream in(k.bytes);
    auto info = ReadWavInfo(in);
    if (k.seconds < 0) {
      EXPECT_FALSE(info.has_value()) << k.name;
    } else {
      ASSERT_TRUE(info.has_value()) << k.name;
      EXPECT_NEAR(info->seconds, k.seconds, 1e-4) << k.name;
    }
  }
}

// Passes everything to the recording mixer and notes what it was asked.
class SpyMixer : public HeadlessMixer {
 public:
  explicit SpyMixer(std::vector<std::string>* calls) : calls_(calls) {}
  int Play(const AudioClip& clip, float volume, bool loop, bool muted) override {
    // The base call comes first because it hands out the voice number that goes into the log.
    int v = HeadlessMixer::Play(clip, volume, loop, muted);
    calls_->push_back("play " + clip.name + " v" + std::to_string(v) + (muted ? " muted" : ""));
    return v;
  }
  void Stop(int voice) override {
    calls_->push_back("stop v" + std::to_string(voice));
    HeadlessMixer::Stop(voice);
  }
  void SetVolume(int voice, float volume, bool muted) override {
    std::ostringstream s;
    // Stream formatting drops trailing zeros, so a volume of 1.0f is logged as "1" and 0.25f as
    // "0.25"; the expected strings depend on that.
    s << "volume v" << voice << " " << volume << (muted ? " muted" : "");
    calls_->push_back(s.str());
  }

 private:
  // Not owned. It points at the fixture's list, which has to outlive the mixer; TearDown replaces
  // the mixer before the fixture goes.
  std::vector<std::string>* calls_;
};

class AudioTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    world = std::make_unique<World>();
    dir_ =
        std::filesystem::temp_directory_path() / ("numbloom_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Write("chime.wav", Wav(1, 8000, 16, 0.5f));
    Write("tune.wav", Wav(1, 8000, 8, 6.0f));
    Mixer::Use(std::make_unique<SpyMixer>(&calls_));
    chime_ = Mixer::Current().Load((dir_ / "chime.wav").string(), ClipKind::kEffect);
    tune_ = Mixer::Current().Load((dir_ / "tune.wav").string(), ClipKind::kMusic);
    ASSERT_TRUE(chime_ && tune_);
    SceneManager::RegisterScene("Audio", [](Scene& s) { s.CreateObject("Speaker"); });
    SceneManager::LoadSceneNow("Audio");
    source_ = SceneManager::FindByPath("Speaker")->AddComponent<AudioSource>();
    source_->channelName = "effects";
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // The SDL mixer (on the dummy driver unless the run names another) with a 3 s cue and the 6 s
  // tune loaded; null where no device opens.
  std::unique_ptr<SdlMixer> DummyDevice(AudioClipPtr& cue, AudioClipPtr& tune) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // unless the run names a real one
    auto sdl = SdlMixer::Create();
    if (!sdl) return nullptr;
    Write("cue.wav", Wav(1, 22050, 16, 3.0f));
    cue = sdl->Load((dir_ / "cue.wav").string(), ClipKind::kEffect);
    tune = sdl->Load((dir_ / "tune.wav").string(), ClipKind::kMusic);
    return sdl;
  }
  static void Advance(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Engine::Frame(0.1f);
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (auto& cue : Mixer::TakePlayed())
      out.push_back(cue.clip + "/" + cue.channel + (cue.muted ? "/muted" : ""));
    return out;
  }

  std::filesystem::path dir_;
  std::vector<std::string> calls_;
  AudioClipPtr chime_, tune_;
  // Owned by the "Speaker" object; it is not valid once that object or the world is destroyed.
  AudioSource* source_ = nullptr;
};

TEST_F(AudioTest, RecordingMixerLoadsNameAndLength) {
  EXPECT_EQ(chime_->name, "chime");
  EXPECT_NEAR(chime_->length, 0.5f, 1e-4);
  EXPECT_NEAR(tune_->length, 6.0f, 1e-4);
  EXPECT_EQ(chime_->native, nullptr);
  TakeLogLines();
  EXPECT_EQ(Mixer::Current().Load((dir_ / "missing.wav").string(), ClipKind::kEffect), nullptr);
  EXPECT_EQ(TakeLogLines().size(), 1u);
}

TEST_F(AudioTest, OneShotsOverlapThePlayingClipAndAreRecorded) {
  source_->clip = tune_;
  source_->Play();
  source_->PlayOneShot(chime_);
  source_->PlayOneShot(chime_, 0.5f);
  // Each one-shot gets a voice of its own, and no stop is logged for the tune.
  EXPECT_EQ(calls_, (std::vector<std::string>{"play tune v0", "play chime v1", "play chime v2"}));
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(Played(), (std::vector<std::string>{"tune/effects", "chime/effects", "chime/effects"}));
  calls_.clear();
  source_->Play();  // restarting stops the old voice first
  // The new voice is v3 because the one-shots took v1 and v2; a stopped voice's number is not
  // handed out again.
  EXPECT_EQ(calls_, (std::vector<std::string>{"stop v0", "play tune v3"}));
}

TEST_F(AudioTest, PlayingEndsAfterTheClipUnlessItLoops) {
  struct Case {
    bool loop;
    float after;
    bool playing;
  };
  // The chime lasts 0.5 s, so it is still playing at 0.4 s and over at 0.6 s, while the looping
  // one is still going after 3 s, six times its length.
  const Case cases[] = {{false, 0.4f, true}, {false, 0.6f, false}, {true, 3.0f, true}};
  for (const Case& k : cases) {
    source_->clip = chime_;
    source_->loop = k.loop;
    source_->Play();
    Advance(k.after);
    EXPECT_EQ(source_->isPlaying(), k.playing) << "loop " << k.loop << " after " << k.after;
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
  }
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
  source_->clip = tune_;
  source_->loop = true;
  source_->Play();
  calls_.clear();
  source_->SetMute(true);
  // Muting sends the voice its unchanged volume with the muted flag; no stop may show up here.
  EXPECT_EQ(calls_, std::vector<std::string>{"volume v0 1 muted"});
  // Longer than the 6 s tune, so only the loop keeps it playing.
  Advance(10);
  EXPECT_TRUE(source_->isPlaying());
  source_->PlayOneShot(chime_);
  // The mark is set when a cue starts: the tune began before the mute and stays unmarked.
  EXPECT_EQ(Played(), (std::vector<std::string>{"tune/effects", "chime/effects/muted"}));
  calls_.clear();
  source_->volume = 0.25f;  // reaches the voice on the next frame
  Engine::Frame(0.1f);
  EXPECT_EQ(calls_, std::vector<std::string>{"volume v0 0.25 muted"});
}

TEST_F(AudioTest, SourcesStopWhenDisabledOrDestroyed) {
  source_->clip = tune_;
  source_->loop = true;
  source_->Play();
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // refused while disabled
  EXPECT_FALSE(source_->isPlaying());
  source_->SetEnabled(true);
  source_->Play();
  calls_.clear();
  Destroy(source_->gameObject());
  Engine::Frame(0.1f);
  // It is v1 because the play refused while disabled used up no voice number.
  EXPECT_EQ(calls_, std::vector<std::string>{"stop v1"});
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheSourceAndOnEachEnable) {
  GameObject* o = SceneManager::ActiveScene()->CreateObject("Music");
  auto* music = o->AddComponent<AudioSource>();
  music->clip = tune_;  // set after adding, as scene code does
  music->loop = true;
  music->playOnAwake = true;
  music->channelName = "music";
  // Adding the component starts nothing yet; the start waits for the first frame, which leaves
  // time to set the clip and flags.
  EXPECT_FALSE(music->isPlaying());
  Engine::Frame(0.1f);
  EXPECT_TRUE(music->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  // One entry for the first frame and one for the second activation, so each start is a new play
  // and not a resumed one.
  EXPECT_EQ(Played(), (std::vector<std::string>{"tune/music", "tune/music"}));
}

// A real device when one opens (the dummy driver does here); skipped where none does.
TEST_F(AudioTest, SdlMixerDecodesStreamsAndMutesWithoutStopping) {
  AudioClipPtr cue, tune;
  auto sdl = DummyDevice(cue, tune);
  if (!sdl) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(cue && tune);
  EXPECT_NEAR(cue->length, 3.0f, 0.01f);
  EXPECT_NEAR(tune->length, 6.0f, 0.01f);
  EXPECT_NE(cue->native, nullptr);
  EXPECT_EQ(sdl->Load((dir_ / "missing.wav").string(), ClipKind::kEffect), nullptr);

  int a = sdl->Play(*cue, 1, false, false);
  int b = sdl->Play(*cue, 1, false, false);  // overlaps on another channel
  int music = sdl->Play(*tune, 1, true, false);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(music, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(sdl->IsPlaying(a) && sdl->IsPlaying(b) && sdl->IsPlaying(music));
  sdl->SetVolume(music, 1, true);
  EXPECT_TRUE(sdl->IsPlaying(music));
  sdl->Stop(a);
  EXPECT_FALSE(sdl->IsPlaying(a));
  EXPECT_TRUE(sdl->IsPlaying(b));
  int next = sdl->Play(*tune, 1, true, false);  // one stream at a time: it replaces the first
  EXPECT_FALSE(sdl->IsPlaying(music));
  EXPECT_TRUE(sdl->IsPlaying(next));
  sdl->Stop(next);
  EXPECT_FALSE(sdl->IsPlaying(next));
}

// The device closes (no audio thread waking for silence) once nothing is heard; muted music plays
// on without it and is heard from where it would be once unmuted.
TEST_F(AudioTest, SdlMixerSleepsWhileNothingIsHeardAndWakesForTheNextSound) {
  AudioClipPtr cue, tune;
  auto sdl = DummyDevice(cue, tune);
  if (!sdl) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(cue && tune);
  auto later = [&](double seconds) {
    Time::unscaledTime() += seconds;
    sdl->Tick();
  };
  int loop = sdl->Play(*cue, 1, true, false);
  later(SdlMixer::kSleepAfterSeconds * 3);
  EXPECT_TRUE(sdl->awake()) << "a looping cue keeps it awake";
  sdl->Stop(loop);
  later(SdlMixer::kSleepAfterSeconds / 2);
  EXPECT_TRUE(sdl->awake()) << "a short pause between cues keeps it open";
  later(SdlMixer::kSleepAfterSeconds);
  EXPECT_FALSE(sdl->awake());

  int music = sdl->Play(*tune, 1, true, true);
  EXPECT_FALSE(sdl->awake()) << "muted music does not wake it";
  later(1);
  EXPECT_TRUE(sdl->IsPlaying(music));
  int one = sdl->Play(*cue, 1, false, true);  // any cue wakes it, muted too: it is a sound
  EXPECT_TRUE(sdl->awake());
  EXPECT_TRUE(sdl->IsPlaying(one));
  EXPECT_TRUE(sdl->IsPlaying(music));
  sdl->Stop(one);
  later(SdlMixer::kSleepAfterSeconds * 2);
  EXPECT_FALSE(sdl->awake()) << "only muted music left";
  EXPECT_TRUE(sdl->IsPlaying(music));
  sdl->SetVolume(music, 1, false);
  EXPECT_TRUE(sdl->awake());
  EXPECT_TRUE(sdl->IsPlaying(music));
  later(SdlMixer::kSleepAfterSeconds * 2);
  EXPECT_TRUE(sdl->awake()) << "music that is heard keeps it awake";
  // Where cues have a short-buffer device of their own (a sound server; the dummy driver opens
  // only one device), it is open only while cues sound, and the music plays on beside it.
  if (sdl->cuesApart()) {
    EXPECT_FALSE(sdl->cuesAwake());
    int tap = sdl->Play(*cue, 1, false, false);
    EXPECT_TRUE(sdl->cuesAwake());
    EXPECT_TRUE(sdl->IsPlaying(tap) && sdl->IsPlaying(music));
    sdl->Stop(tap);
    later(SdlMixer::kSleepAfterSeconds / 2);
    EXPECT_TRUE(sdl->cuesAwake()) << "between taps it stays open";
    int again = sdl->Play(*cue, 1, false, false);
    EXPECT_TRUE(sdl->IsPlaying(again));
    sdl->Stop(again);
    later(SdlMixer::kSleepAfterSeconds * 2);
    EXPECT_FALSE(sdl->cuesAwake());
    int after = sdl->Play(*cue, 1, false, false);  // opens again while the last one closes
    EXPECT_TRUE(sdl->cuesAwake() && sdl->IsPlaying(after));
    sdl->Stop(after);
    EXPECT_TRUE(sdl->IsPlaying(music));
  }
  sdl->Stop(music);
  EXPECT_FALSE(sdl->IsPlaying(music));

  // A clip first needed while the device sleeps still decodes, and sounds.
  later(SdlMixer::kSleepAfterSeconds * 2);
  ASSERT_FALSE(sdl->awake());
  Write("late.wav", Wav(1, 22050, 16, 0.5f));
  AudioClipPtr late = sdl->Load((dir_ / "late.wav").string(), ClipKind::kEffect);
  ASSERT_NE(late, nullptr);
  EXPECT_NEAR(late->length, 0.5f, 0.01f);
  EXPECT_TRUE(sdl->IsPlaying(sdl->Play(*late, 1, false, false)));
}

TEST(MixGainsTest, MusicStepsDownUnderAVoiceAndTheWholeStaysUnderFullScale) {
  using K = ClipKind;
  struct Case {
    const char* name;
    std::vector<MixVoice> voices;
    std::vector<float> gains;
  };
  const float duck = 0.5f * kMusicUnderVoice;
  const Case cases[] = {
      {"music alone", {{K::kMusic, 0.5f, 0.7f, false}}, {0.5f}},
      {"music under a voice",
       {{K::kMusic, 0.5f, 0.5f, false}, {K::kVoice, 1, 0.5f, false}},
       {duck, 1}},
      {"a muted voice is not heard: no duck",
       {{K::kMusic, 0.5f, 0.7f, false}, {K::kVoice, 1, 0.7f, true}},
       {0.5f, 0}},
      {"an effect does not duck",
       {{K::kMusic, 0.5f, 0.5f, false}, {K::kEffect, 0.8f, 0.5f, false}},
       {0.5f, 0.8f}},
      {"too much at once: all scaled alike",
       {{K::kEffect, 1, 0.97f, false}, {K::kEffect, 1, 0.97f, false}},
       {0.5f, 0.5f}},
  };
  for (const Case& k : cases) {
    std::vector<float> gains = MixGains(k.voices);
    ASSERT_EQ(gains.size(), k.gains.size()) << k.name;
    for (size_t i = 0; i < gains.size(); ++i) EXPECT_NEAR(gains[i], k.gains[i], 1e-4) << k.name;
  }
}

// What a listener hears, from the recording mixer's own mix: the music goes on under a voice at a
// lower level and comes back after it, and music, a voice and a burst of effects all at their peak
// at once never pass full scale.
TEST_F(AudioTest, TheMixDucksMusicUnderAVoiceAndNeverClips) {
  Mixer::Use(std::make_unique<HeadlessMixer>(true));
  auto* mixer = static_cast<HeadlessMixer*>(&Mixer::Current());
  Write("music.wav", Level(4, 0.9f));
  Write("hush.wav", Level(0.5f, 0));  // a voice too quiet to hear itself: only its duck shows
  Write("voice.wav", Level(1, 0.9f));
  Write("pop.wav", Level(0.2f, 0.9f));
  auto load = [&](const char* name, ClipKind kind) {
    return mixer->Load((dir_ / name).string(), kind);
  };
  AudioClipPtr music = load("music.wav", ClipKind::kMusic),
               hush = load("hush.wav", ClipKind::kVoice),
               voice = load("voice.wav", ClipKind::kVoice),
               pop = load("pop.wav", ClipKind::kEffect);
  ASSERT_TRUE(music && hush && voice && pop);
  EXPECT_NEAR(voice->peak, 0.9f, 1e-3);
  auto levelAt = [](const std::vector<float>& out, double seconds) {
    return out.at(static_cast<size_t>(seconds * HeadlessMixer::kOutputRate) * 2);
  };

  int track = mixer->Play(*music, 0.5f, true, false);
  Time::unscaledTime() += 0.5f;
  mixer->Play(*hush, 1, false, false);
  Time::unscaledTime() += 1.0f;
  std::vector<float> out = mixer->TakeOutput();
  EXPECT_NEAR(levelAt(out, 0.25), 0.45f, 1e-3);                     // music alone
  EXPECT_NEAR(levelAt(out, 0.75), 0.45f * kMusicUnderVoice, 1e-3);  // under the voice: on, lower
  EXPECT_NEAR(levelAt(out, 1.25), 0.45f, 1e-3);                     // back after it

  mixer->Play(*voice, 1, false, false);
  for (int i = 0; i < 3; ++i) mixer->Play(*pop, 1, false, false);
  Time::unscaledTime() += 1.5f;
  mixer->Stop(track);
  out = mixer->TakeOutput();
  ASSERT_GT(out.size(), 1000u);
  float loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::abs(v));
  EXPECT_LE(loudest, 1.0f);
  EXPECT_GT(loudest, 0.9f);  // scaled down only as far as needed
  EXPECT_NEAR(levelAt(out, 1.25), 0.45f, 1e-3) << "the burst is over, the music is back";
}

// On a real device a voice is decoded like an effect however long it is: a 6 s line plays over the
// music instead of replacing it, the music steps down under it, and the levels the device is
// given never add up past full scale.
TEST_F(AudioTest, SdlMixerPlaysLongVoicesOverTheMusic) {
  AudioClipPtr cue, tune;
  auto sdl = DummyDevice(cue, tune);
  if (!sdl) GTEST_SKIP() << "no audio device";
  Write("line.wav", Level(6, 0.7f));
  Write("loud.wav", Level(0.5f, 0.9f, 44100));  // at the device rate: nothing resampled
  AudioClipPtr line = sdl->Load((dir_ / "line.wav").string(), ClipKind::kVoice);
  AudioClipPtr loud = sdl->Load((dir_ / "loud.wav").string(), ClipKind::kEffect);
  ASSERT_TRUE(line && loud && tune);
  EXPECT_NEAR(line->length, 6.0f, 0.01f);
  EXPECT_NEAR(loud->peak, 0.9f, 0.01f);

  int music = sdl->Play(*tune, 0.5f, true, false);
  float alone = sdl->LevelOf(music);
  int speech = sdl->Play(*line, 1, false, false);
  EXPECT_TRUE(sdl->IsPlaying(music)) << "the voice took the music's place";
  EXPECT_TRUE(sdl->IsPlaying(speech));
  EXPECT_LT(sdl->LevelOf(music), alone * 0.7f);
  std::vector<int> pops;
  for (int i = 0; i < 3; ++i) pops.push_back(sdl->Play(*loud, 1, false, false));
  float sum = sdl->LevelOf(music) * tune->peak + sdl->LevelOf(speech) * line->peak;
  for (int v : pops) sum += sdl->LevelOf(v) * loud->peak;
  EXPECT_LE(sum, kMixHeadroom + 1e-4f);
  for (int v : pops) sdl->Stop(v);
  sdl->Stop(speech);
  EXPECT_NEAR(sdl->LevelOf(music), alone, 1e-4) << "the music comes back after the voice";
}

}  // namespace
}  // namespace engine
