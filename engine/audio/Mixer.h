#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixLevels.h"

namespace engine {

// The audio backend. Every cue started is also recorded for the driver's "sounds".
class Mixer {
 public:
  virtual ~Mixer() = default;
  // Decodes a file once, for what `kind` says it is; nullptr (one log line) when it cannot be read.
  virtual AudioClipPtr Load(const std::string& path, ClipKind kind) = 0;
  // Returns a voice id (>= 0) or -1.
  virtual int Play(const AudioClip& clip, float volume, bool loop, bool muted) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume, bool muted) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // False for the recording mixer that stands in when there is no sound device.
  virtual bool HasDevice() const { return false; }
  // Called once a frame by the frame loop: lets a device sleep while nothing sounds.
  virtual void Tick() {}

  // The current world's. A recording headless mixer by default; Use(nullptr) goes back to it (also
  // how the app closes the device before shutting the platform down).
  static Mixer& Current();
  static void Use(std::unique_ptr<Mixer> mixer);

  struct PlayedCue {
    std::string clip;
    std::string channel;
    bool muted;
    float volume = 1;  // as the source asked, before the mix's own levels
  };
  // Audio sources record each cue and music start here, whichever mixer plays it.
  static void Record(PlayedCue cue);
  static std::vector<PlayedCue> TakePlayed();

  // A clip's name: its file name without folder and extension ("Sounds/button_tap.wav" ->
  // "button_tap").
  static std::string ClipNameFor(const std::string& path);

 protected:
  // A named, empty clip of that kind for a file that exists; nullptr with one log line otherwise.
  static std::shared_ptr<AudioClip> NewClipFor(const std::string& path, ClipKind kind);
};

// No device: a clip's length comes from its WAV header (native stays null), and a voice plays until
// Stop or, unless it loops, until that much unscaled time has passed.
//
// With `captureOutput`, WAV clips are decoded too and everything played is mixed, at the levels a
// device would be given, into an output a test can take: what a listener would have heard.
class HeadlessMixer : public Mixer {
 public:
  explicit HeadlessMixer(bool captureOutput = false) : capture_(captureOutput) {}
  AudioClipPtr Load(const std::string& path, ClipKind kind) override;
  int Play(const AudioClip& clip, float volume, bool loop, bool muted) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume, bool muted) override;
  bool IsPlaying(int voice) const override;

  static constexpr int kOutputRate = 44100;
  // The mix so far, up to now: stereo frames interleaved, full scale at 1 (louder has clipped).
  std::vector<float> TakeOutput();

 private:
  struct Pcm;
  struct Voice {
    double startedAt;
    float length;
    bool loop;
    MixVoice mix;
    std::shared_ptr<const Pcm> pcm;  // null unless capturing
  };
  bool Finished(const Voice& v) const;
  bool FinishedBy(const Voice& v, double t) const;
  // Mixes what sounded from the last render up to `t`, a stretch at a time between voice ends.
  void RenderUntil(double t);
  std::unordered_map<int, Voice> voices_;
  int nextVoice_ = 0;
  bool capture_ = false;
  double renderedUntil_ = 0;
  std::vector<float> output_;
};

}  // namespace engine
