/*
 * Sums the playing slots into one stereo buffer. Start, Stop and SetGain only change a slot's
 * state, which the next Render picks up; Render in turn moves each cue's position on and clears
 * its playing flag at the end, which frees the slot.
 */
#include "engine/audio/CueMix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void CueMix::Start(int slot, const int16_t* samples, size_t frames, bool loop, float gain) {
  if (slot < 0 || slot >= kSlots) return;
  // Null or empty samples leave the slot not playing. Render relies on this: a looping cue of zero
  // frames would never advance, and its inner loop would not end.
  cues_[slot] = {samples, frames, 0, loop, samples && frames > 0, gain};
}

void CueMix::Stop(int slot) {
  if (slot >= 0 && slot < kSlots) cues_[slot].playing = false;
}

void CueMix::SetGain(int slot, float gain) {
  if (slot >= 0 && slot < kSlots) cues_[slot].gain = gain;
}

bool CueMix::Playing(int slot) const {
  return slot >= 0 && slot < kSlots && cues_[slot].playing;
}

bool CueMix::AnyPlaying() const {
  return std::any_of(cues_.begin(), cues_.end(), [](const Cue& c) { return c.playing; });
}

int CueMix::FreeSlot() const {
  for (int s = 0; s < kSlots; ++s)
    if (!cues_[s].playing) return s;
  return -1;
}

void CueMix::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  const size_t n = static_cast<size_t>(frames) * 2;
  // The device thread calls this for every buffer: a buffer's worth of float sums lives on the
  // stack for the usual sizes.
  constexpr size_t kStack = 4096;
  float stack[kStack];
  std::vector<float> heap;
  float* sum = stack;
  // n counts samples, not frames, so up to 2048 stereo frames fit on the stack.
  if (n > kStack) {
    heap.resize(n);
    sum = heap.data();
  }
  std::fill(sum, sum + n, 0.0f);
  for (Cue& c : cues_) {
    if (!c.playing) continue;
    size_t done = 0;  // frames of this buffer written
    while (done < static_cast<size_t>(frames) && c.playing) {
      // Runs to the end of the buffer or of the cue, whichever is nearer: a looping 300-frame cue
      // fills a 1000-frame buffer in runs of 300, 300, 300 and 100.
      size_t run = std::min(static_cast<size_t>(frames) - done, c.frames - c.at);
      const int16_t* from = c.samples + c.at * 2;
      float* to = sum + done * 2;
      for (size_t i = 0; i < run * 2; ++i) to[i] += from[i] * c.gain;
      done += run;
      c.at += run;
      if (c.at >= c.frames) {
        c.at = 0;
        c.playing = c.loop;
      }
    }
  }
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
}

}  // namespace engine
