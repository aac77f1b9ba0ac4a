#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/CueMix.h"
#include "engine/audio/Mixer.h"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through the platform's audio device: effects and voices are decoded once into memory and
// mixed on 32 channels so they overlap; music streams from its file, one track at a time. Every
// start, stop and volume change sets the levels of all that sounds (see MixGains): music steps
// down under a voice, and the whole never adds up past full scale.
//
// Music alone is mixed ahead in long buffers, so a screen where only music plays wakes the sound
// thread about eleven times a second, while a cue is heard within a frame of its cause: cues go to
// a second device with a buffer shorter than a frame, open only while cues sound. Where only one
// device opens (the dummy driver, a sound card held alone), cues share the music's device and its
// long buffer: switching buffers would mean closing the device, which blocks for a quarter of a
// second and breaks the music.
class SdlMixer : public Mixer {
 public:
  // Sees every buffer a device is given, on that device's thread: what a listener hears, for
  // measuring how soon a cue is heard and how often the devices wake.
  using DeviceTap = std::function<void(const int16_t* stereo, int frames)>;
  // nullptr (one log line) when no audio device opens; keep the recording mixer then.
  static std::unique_ptr<SdlMixer> Create(DeviceTap tap = nullptr);
  ~SdlMixer() override;

  AudioClipPtr Load(const std::string& path, ClipKind kind) override;
  int Play(const AudioClip& clip, float volume, bool loop, bool muted) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume, bool muted) override;
  bool IsPlaying(int voice) const override;
  bool HasDevice() const override { return true; }
  // Closes a device once nothing has been heard on it for a while (muted music does not count)
  // and opens it again when a sound starts.
  void Tick() override;
  // Whether any sound device is open.
  bool awake() const { return awake_ || cueDevice_ != 0; }
  // Whether cues have a device of their own.
  bool cuesApart() const { return cuesApart_; }
  bool cuesAwake() const { return cueDevice_ != 0; }
  static constexpr double kSleepAfterSeconds = 2;
  // Frames of a device buffer: one wake-up of its sound thread each. The music's is long (93 ms);
  // the cues' is under a 60 Hz frame (11.6 ms), the most a cue can wait to be heard.
  static constexpr int kDeviceFrames = 4096;
  static constexpr int kCueFrames = 512;

  static constexpr int kChannels = 32;
  // The level the device was last given for a voice (0..1; -1 when it does not sound).
  float LevelOf(int voice) const;

 private:
  SdlMixer() = default;
  int NextVoice(int slot);
  bool OpenDevice();
  bool Wake();
  // Closes the device, remembering where the music is.
  void Sleep();
  bool OpenCueDevice();
  void CloseCueDevice();
  static void MixCues(void* self, uint8_t* stream, int bytes);
  DeviceTap tap_;  // set before any device opens; read on the devices' threads
  // A cue channel, on whichever device the cues use.
  bool ChannelPlaying(int c) const;
  void HaltChannel(int c);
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
  bool cuesApart_ = false;
  uint32_t cueDevice_ = 0;  // open cue device, 0 while it sleeps
  std::thread cueCloser_;   // closing the last one: that waits for its thread to drain
  double cuesQuietSince_ = 0;
  CueMix cueMix_;  // shared with the cue device's thread: touched under its lock
  // The clip each cue channel plays from, kept until the cue is over: its samples are read there.
  std::array<std::shared_ptr<void>, kChannels> channelHold_;
};

}  // namespace engine
