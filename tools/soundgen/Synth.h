#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks of the build-time synthesizer: oscillators, envelopes, filters, a small reverb
// and the instrument voices that the sound effects and the music are made of.
namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

int SecondsToSamples(double seconds);
double MidiToHz(double midi);
double DbToGain(double db);

// Our own generator so the output never depends on the standard library's distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t NextU64();
  double Next01();       // [0, 1)
  double NextBipolar();  // [-1, 1)

 private:
  uint64_t state_;
};

inline constexpr int kSineTableSize = 4096;
extern const std::array<float, kSineTableSize + 1> kSineTable;

// sin(2*pi*phase) from a table; phase is in cycles and may be any value. Inline and free of
// libm calls because it runs for nearly every sample of every voice.
inline float Sine(double phase) {
  double wrapped = phase - static_cast<double>(static_cast<int64_t>(phase));
  if (wrapped < 0.0) wrapped += 1.0;
  double p = wrapped * kSineTableSize;
  int i = static_cast<int>(p);
  if (i >= kSineTableSize) i = kSineTableSize - 1;
  float f = static_cast<float>(p - i);
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// Topology-preserving state-variable filter: stays stable while its cutoff is swept.
class Svf {
 public:
  void Set(double cutoffHz, double q);
  // Returns low-pass, band-pass and high-pass outputs of one input sample.
  struct Out {
    float low, band, high;
  };
  Out Process(float x);
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }

 private:
  double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// A small mono room: parallel damped combs into serial all-passes.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  float Process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::array<Comb, 6> combs_;
  std::array<AllPass, 3> allPasses_;
  float feedback_;
  float damping_;
};

// Attack/decay/sustain/release level at time t for a note held `hold` seconds.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
  double Level(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

// One decaying sine partial of a struck or plucked instrument.
struct Partial {
  double ratio;  // of the fundamental
  double amp;
  double decay;  // seconds to fall to 1/e
};

// Sum of exponentially decaying partials: marimba bars, bells, music-box tines.
Samples Struck(double hz, const std::vector<Partial>& partials, double attackSeconds,
               double velocity);

// Instrument voices. Each returns the whole note including its natural tail.
Samples Marimba(double hz, double velocity);
Samples MusicBox(double hz, double velocity);
Samples Celesta(double hz, double velocity);
Samples Pad(double hz, double holdSeconds, double velocity, uint64_t seed);
Samples SoftBass(double hz, double holdSeconds, double velocity);
Samples Ocarina(double hz, double holdSeconds, double velocity, uint64_t seed);
// brightness 0..1: from a dull thumb pluck to a bright pick.
Samples Pluck(double hz, double velocity, double brightness, uint64_t seed);

// Soft percussion for the game tracks.
Samples Shaker(double velocity, uint64_t seed);
Samples SoftKick(double velocity);
Samples WoodBlock(double hz, double velocity, uint64_t seed);

// Adds `src * gain` into `dst` starting at `offset`, growing `dst` as needed.
void MixInto(Samples& dst, const Samples& src, int offset, double gain);
// Scales so the largest magnitude becomes `peak`; silent input stays silent.
void NormalizePeak(Samples& s, double peak);
float Peak(const Samples& s);
// Raised-cosine fades that keep the first and last samples at zero.
void FadeIn(Samples& s, double seconds);
void FadeOut(Samples& s, double seconds);

}  // namespace soundgen
