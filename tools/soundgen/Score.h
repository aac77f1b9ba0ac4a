#pragma once
#include <string_view>
#include <vector>

#include "tools/soundgen/Synth.h"

// Tunes are written as text so they read like a lead sheet and typos stop the build.
namespace soundgen {

// "C4" = 60, "F#5", "Bb3". Throws std::runtime_error on anything else.
int ParsePitch(std::string_view name);

struct Note {
  double beat;   // start, from the beginning of the line
  double beats;  // written length
  int midi;
};

struct Line {
  std::vector<Note> notes;  // rests are not listed, they only move time on
  double beats = 0;         // total written length including rests
};

// Tokens "<pitch>:<beats>" or "r:<beats>"; a "|" must fall on a bar line of `beatsPerBar`.
Line ParseLine(std::string_view text, int beatsPerBar);

struct Chord {
  double beat;
  double beats;
  int root;  // pitch class, 0 = C
  std::vector<int> intervals;
  // `count` chord tones upward from the first one at or above `lowestMidi`.
  std::vector<int> Voicing(int lowestMidi, int count) const;
  // Root in the comfortable bass octave E2..D#3.
  int BassRoot() const { return 40 + ((root - 4) % 12 + 12) % 12; }
};

struct Progression {
  std::vector<Chord> chords;
  double beats = 0;
};

// Tokens "<root><quality>:<beats>", quality one of "", "m", "7", "m7", "maj7", "sus4".
Progression ParseChords(std::string_view text);

// A fixed-length loop: whatever rings past the end comes back in at the start, so the last
// sample leads into the first exactly as any two neighbouring samples do.
class Loop {
 public:
  explicit Loop(int length) : data_(length, 0.0f) {}
  void Add(const Samples& note, int start, double gain);
  const Samples& Data() const { return data_; }

 private:
  Samples data_;
};

// Runs a stateful per-sample process over a loop as if it had always been playing: the first
// pass only warms the state up, the second is kept, so the seam has the same history as any
// other point. `process` is called as float(float).
template <typename F>
Samples ProcessLooped(const Samples& in, F&& process) {
  for (float v : in) process(v);
  Samples out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
  return out;
}

}  // namespace soundgen
