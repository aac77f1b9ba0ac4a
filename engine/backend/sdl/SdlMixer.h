#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through the platform's audio device: effects and voices are decoded once into memory and
// mixed on 32 channels so they overlap; music streams from its file, one track at a time. Every
// start, stop and volume change sets the levels of all that sounds (see MixGains): music steps
// down under a voice, and the whole never adds up past full scale.
class SdlMixer : public Mixer {
 public:
  // nullptr (one log line) when no audio device opens; keep the recording mixer then.
  static std::unique_ptr<SdlMixer> Create();
  ~SdlMixer() override;

  AudioClipPtr Load(const std::string& path, ClipKind kind) override;
  int Play(const AudioClip& clip, float volume, bool loop, bool muted) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume, bool muted) override;
  bool IsPlaying(int voice) const override;
  bool HasDevice() const override { return true; }
  // Closes the device once nothing has been heard for a while (muted music does not count) and
  // opens it again when a sound starts.
  void Tick() override;
  bool awake() const { return awake_; }
  static constexpr double kSleepAfterSeconds = 2;
  // Frames of the device buffer: one wake-up of the sound thread each.
  static constexpr int kDeviceFrames = 4096;

  static constexpr int kChannels = 32;
  // The level the device was last given for a voice (0..1; -1 when it does not sound).
  float LevelOf(int voice) const;

 private:
  SdlMixer() = default;
  int NextVoice(int slot);
  static bool OpenDevice();
  bool Wake();
  bool MusicAudible() const;
  // Starts the remembered music again where it would be had it never stopped.
  void ResumeMusic();
  // Gives every sounding channel and the music its share of the mix; `starting` counts as
  // sounding already (it starts right after).
  void ApplyLevels(int starting = -1);

  static constexpr int kMusicSlot = 63;
  std::array<int, kChannels> channelVoice_{};  // voice id last started on each channel
  std::array<MixVoice, kChannels> channelMix_{};
  std::array<float, kChannels> channelLevel_{};
  float musicLevel_ = 0;
  float musicPeak_ = 1;
  int musicVoice_ = -1;
  int serial_ = 0;
  int frequency_ = 44100;
  int channelsOut_ = 2;
  int bytesPerSample_ = 2;
  bool warnedBusy_ = false;
  bool warnedWake_ = false;
  bool awake_ = false;
  double quietSince_ = 0;  // unscaled time since when nothing was heard
  // The music last started, kept so it can go on after the device slept.
  Mix_Music* music_ = nullptr;
  std::shared_ptr<void> musicHold_;  // keeps music_ alive while it may be resumed
  bool musicLoops_ = false;
  float musicVolume_ = 1;
  bool musicMuted_ = false;
  double musicPausedAt_ = 0;    // seconds into the music when the device went to sleep
  double musicPausedWhen_ = 0;  // unscaled time then
};

}  // namespace engine
