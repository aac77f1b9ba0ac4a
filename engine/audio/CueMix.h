#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Effects and voices mixed straight into a short device buffer, so a cue is heard within one
// buffer of being started, apart from the music (which can then be mixed ahead in long buffers
// that wake the machine rarely). Samples are interleaved 16-bit stereo at the device's rate and
// belong to the clip; the caller keeps them alive while they play and serialises calls with the
// device's own thread.
class CueMix {
 public:
  static constexpr int kSlots = 32;

  // Starts a cue on a slot (replacing what played there) from its first frame on the next Render.
  void Start(int slot, const int16_t* samples, size_t frames, bool loop, float gain);
  void Stop(int slot);
  void SetGain(int slot, float gain);
  bool Playing(int slot) const;
  bool AnyPlaying() const;
  // A slot with nothing playing, or -1.
  int FreeSlot() const;

  // Writes `frames` stereo frames: the sum of every playing cue at its gain, held at full scale.
  // A cue that reaches its end stops (or, looping, goes on from its start).
  void Render(int16_t* out, int frames);

 private:
  struct Cue {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    size_t at = 0;  // next frame to play
    bool loop = false;
    bool playing = false;
    float gain = 1;
  };
  std::array<Cue, kSlots> cues_{};
};

}  // namespace engine
