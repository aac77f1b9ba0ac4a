/*
 * Makes sounds as float samples at kSampleRate, from noise, sine and filter blocks up to whole
 * instrument notes. Two patterns recur in the voices: Struck sums partials that die away by
 * themselves, while held notes advance a phase per sample and shape it with Adsr::Level over the
 * hold time plus the release. Filters, reverb and random generators carry state from call to call,
 * so samples must pass through them in order. Each noisy voice makes its own generator, so equal
 * arguments give an equal note.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int SecondsToSamples(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

// MIDI key 69 is 440 Hz and 12 keys double the frequency, so 60 gives about 261.6 Hz.
double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Dividing by 20 makes this an amplitude gain: -6 dB is about 0.5.
double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

uint64_t Rng::NextU64() {
  // splitmix64: tiny, fast and the same on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Next01() {
  // The top 53 bits fill a double exactly and the factor is 2^-53, so the largest result stays
  // just below 1.
  return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::NextBipolar() {
  return Next01() * 2.0 - 1.0;
}

// The extra last entry lets Sine interpolate from index 4095 to 4096 without wrapping. The table
// is filled at start-up, so static initialisers in other source files must not rely on it.
const std::array<float, kSineTableSize + 1> kSineTable = [] {
  std::array<float, kSineTableSize + 1> t{};
  for (int i = 0; i <= kSineTableSize; ++i)
    t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
  return t;
}();

// Only the coefficients change here; the filter memory stays, so the cutoff can move in the middle
// of a sound.
void Svf::Set(double cutoffHz, double q) {
  // tan() shoots up towards half the sample rate, so the cutoff stops at 19845 Hz.
  double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  g_ = std::tan(kPi * fc / kSampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::Process(float x) {
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Each state is mirrored about its new output, so v1 and v2 must both be worked out from the old
  // states first.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  // The band output isn't scaled by k_, so its gain at the cutoff equals q: raising q makes it
  // louder as well as narrower.
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

// `roomSize` is the gain of each trip round a comb and must stay below 1 for the echoes to die
// out. `damping` runs from 0 to 1, and higher values dull the tail sooner.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(roomSize)), damping_(static_cast<float>(damping)) {
  // Mutually prime lengths so the echoes never line up into a metallic ring.
  constexpr std::array<int, 6> kCombLengths = {1201, 1291, 1373, 1451, 1523, 1607};
  constexpr std::array<int, 3> kAllPassLengths = {557, 439, 347};
  for (size_t i = 0; i < combs_.size(); ++i) combs_[i].line.assign(kCombLengths[i], 0.0f);
  for (size_t i = 0; i < allPasses_.size(); ++i)
    allPasses_[i].line.assign(kAllPassLengths[i], 0.0f);
}

// Returns only the reverberated signal; the caller mixes in the dry one. The shortest comb holds
// 1201 samples, so the first sound comes out about 27 ms after it went in.
float Reverb::Process(float x) {
  float sum = 0.0f;
  for (Comb& c : combs_) {
    float out = c.line[c.pos];
    // A one-pole low-pass inside the loop: treble loses a little more on each trip, as it does in
    // a furnished room.
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = x + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    sum += out;
  }
  float y = sum / static_cast<float>(combs_.size());
  for (AllPass& a : allPasses_) {
    float buffered = a.line[a.pos];
    a.line[a.pos] = y + buffered * 0.5f;
    if (++a.pos == a.line.size()) a.pos = 0;
    y = buffered - y;
  }
  return y;
}

namespace {

double SmoothStep01(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

double GateLevel(const Adsr& e, double t) {
  // With t at or above zero, an attack of 0 fails this test, so the division by it never happens.
  // The decay stage works the same way.
  if (t < e.attack) return SmoothStep01(t / e.attack);
  t -= e.attack;
  if (t < e.decay) return 1.0 - (1.0 - e.sustain) * SmoothStep01(t / e.decay);
  return e.sustain;
}

}  // namespace

// The release starts from the level reached at `hold`, so a short note doesn't jump. With a 0.6 s
// attack and a 0.3 s hold it starts at 0.5, and halfway through the release it is 0.5 * 0.25 =
// 0.125.
double Adsr::Level(double t, double hold) const {
  if (t < 0.0) return 0.0;
  if (t < hold) return GateLevel(*this, t);
  double x = (t - hold) / release;
  // Past the end the squared curve would rise again, so it has to be cut off here.
  if (x >= 1.0) return 0.0;
  // Quadratic release: quick at first, then a soft landing instead of a corner at zero.
  return GateLevel(*this, hold) * (1.0 - x) * (1.0 - x);
}

Samples Struck(double hz, const std::vector<Partial>& partials, double attackSeconds,
               double velocity) {
  double longest = 0.0;
  for (const Partial& p : partials) longest = std::max(longest, p.decay);
  // Seven time constants is about -60 dB; beyond that the tail is inaudible under anything else.
  int length = SecondsToSamples(longest * 7.0);
  Samples out(length, 0.0f);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    // Partials above 18522 Hz are dropped before they can fold back as false tones. The note keeps
    // its length, since `longest` has already counted them.
    if (f > kSampleRate * 0.42) continue;
    // A decaying phasor: one complex multiply per sample gives both the sine and the decay.
    double w = 2.0 * kPi * f / kSampleRate;
    double decay = std::exp(-1.0 / (p.decay * kSampleRate));
    double c = std::cos(w) * decay, s = std::sin(w) * decay;
    // The phasor starts on the real axis and the imaginary part is what sounds, so every partial
    // begins at zero.
    double re = p.amp * velocity, im = 0.0;
    // Each partial stops after its own seven time constants, so short ones cost little.
    int n = std::min(length, SecondsToSamples(p.decay * 7.0));
    for (int i = 0; i < n; ++i) {
      out[i] += static_cast<float>(im);
      double nextRe = re * c - im * s;
      im = re * s + im * c;
      re = nextRe;
    }
  }
  // At least one sample, because the loop divides by `attack`.
  int attack = std::max(1, SecondsToSamples(attackSeconds));
  for (int i = 0; i < std::min(attack, length); ++i)
    out[i] *= static_cast<float>(SmoothStep01(static_cast<double>(i) / attack));
  return out;
}

Samples Marimba(double hz, double velocity) {
  // Low bars ring longer than high ones.
  double d = std::clamp(0.5 * std::pow(262.0 / hz, 0.45), 0.15, 1.1);
  // Struck multiplies by `velocity` again, so the second partial grows with its square: at 0.5 it
  // is 0.11 of the fundamental, at 1.0 it is 0.22. Harder hits sound brighter.
  Samples out = Struck(hz, {{1.0, 1.0, d}, {4.0, 0.22 * velocity, d * 0.22}, {9.9, 0.05, d * 0.08}},
                       0.0015, velocity);
  // The mallet's soft knock: a few milliseconds of dull noise.
  Rng rng(static_cast<uint64_t>(hz * 1000.0));
  Svf lp;
  // The knock follows the pitch up to 2500 Hz, so low bars get a duller one.
  lp.Set(std::min(hz * 3.0, 2500.0), 0.7);
  int knock = std::min(static_cast<int>(out.size()), SecondsToSamples(0.006));
  for (int i = 0; i < knock; ++i) {
    double env = 1.0 - static_cast<double>(i) / knock;
    out[i] +=
        static_cast<float>(lp.Low(static_cast<float>(rng.NextBipolar())) * env * 0.15 * velocity);
  }
  return out;
}

Samples MusicBox(double hz, double velocity) {
  double d = std::clamp(1.0 * std::pow(523.0 / hz, 0.3), 0.4, 1.6);
  // Upper partials get a small share of `d`, so the bright start soon thins out to a plain sine.
  return Struck(hz, {{1.0, 1.0, d}, {3.0, 0.16, d * 0.2}, {5.4, 0.08, d * 0.06}}, 0.0008, velocity);
}

Samples Celesta(double hz, double velocity) {
  double d = std::clamp(0.8 * std::pow(523.0 / hz, 0.3), 0.3, 1.4);
  return Struck(hz,
                {{1.0, 1.0, d}, {2.0, 0.3, d * 0.45}, {3.0, 0.1, d * 0.25}, {4.02, 0.05, d * 0.12}},
                0.002, velocity);
}

Samples Pad(double hz, double holdSeconds, double velocity, uint64_t seed) {
  Adsr env{0.6, 0.6, 0.75, 1.2};
  int length = SecondsToSamples(env.Length(holdSeconds));
  // One band-limited saw cycle; harmonics stay well below the soft low-pass anyway.
  constexpr int kTable = 2048;
  std::vector<float> table(kTable + 1, 0.0f);
  // Low notes get at most 24 harmonics and high ones fewer: 220 Hz gets 22, 1000 Hz gets 5.
  int harmonics = std::clamp(static_cast<int>(5000.0 / hz), 1, 24);
  for (int h = 1; h <= harmonics; ++h)
    for (int i = 0; i <= kTable; ++i)
      table[i] += static_cast<float>(std::sin(2.0 * kPi * h * i / kTable) / h);
  auto read = [&](double phase) {  // phase stays in [0, 1)
    double p = phase * kTable;
    int i = std::min(static_cast<int>(p), kTable - 1);
    float f = static_cast<float>(p - i);
    return table[i] + (table[i + 1] - table[i]) * f;
  };
  Rng rng(seed);
  constexpr std::array<double, 3> kDetuneCents = {-7.0, 0.0, 6.0};
  std::array<double, 3> phase{}, step{};
  for (size_t v = 0; v < phase.size(); ++v) {
    // Random starting points keep the three saws from lining up at the onset; another seed gives
    // another blend.
    phase[v] = rng.Next01();
    // At 440 Hz the outer voices run at about 438.2 and 441.5 Hz, and the slow beating between
    // them is what makes the pad move.
    step[v] = hz * std::pow(2.0, kDetuneCents[v] / 1200.0) / kSampleRate;
  }
  Svf lp;
  lp.Set(std::min(hz * 3.0, 1400.0), 0.6);
  Samples out(length);
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float s = 0.0f;
    for (size_t v = 0; v < phase.size(); ++v) {
      s += read(phase[v]);
      phase[v] += step[v];
      if (phase[v] >= 1.0) phase[v] -= 1.0;
    }
    out[i] = lp.Low(s * 0.33f) * static_cast<float>(env.Level(t, holdSeconds) * velocity);
  }
  return out;
}

Samples SoftBass(double hz, double holdSeconds, double velocity) {
  Adsr env{0.008, 0.35, 0.55, 0.12};
  int length = SecondsToSamples(env.Length(holdSeconds));
  Samples out(length);
  double phase = 0.0, step = hz / kSampleRate;
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The overtones are multiples of one phase, so they stay locked to the fundamental. The phase
    // may grow freely, as Sine wraps it.
    double s = Sine(phase) + 0.25 * Sine(2.0 * phase) + 0.08 * Sine(3.0 * phase);
    out[i] = static_cast<float>(s * env.Level(t, holdSeconds) * velocity);
    phase += step;
  }
  return out;
}

Samples Ocarina(double hz, double holdSeconds, double velocity, uint64_t seed) {
  Adsr env{0.03, 0.12, 0.8, 0.09};
  int length = SecondsToSamples(env.Length(holdSeconds));
  Samples out(length);
  Rng rng(seed);
  Svf breath;
  breath.Set(hz * 2.0, 1.5);
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Vibrato only on held notes, easing in so short notes stay clean.
    double vib = 0.005 * SmoothStep01((t - 0.15) / 0.25) * Sine(5.2 * t);
    // Vibrato changes the step and not the phase itself, so the pitch bends without a jump. Its
    // full depth of 0.5 % is under 9 cents, reached 0.4 s into the note.
    phase += hz * (1.0 + vib) / kSampleRate;
    double tone = Sine(phase) + 0.08 * Sine(2.0 * phase) + 0.12 * Sine(3.0 * phase) +
                  0.03 * Sine(5.0 * phase);
    // Breath noise starts at 0.08 and settles to 0.02 within about a tenth of a second.
    double chiff = 0.02 + 0.06 * std::exp(-t / 0.03);
    double air = breath.Band(static_cast<float>(rng.NextBipolar())) * chiff;
    out[i] = static_cast<float>((tone + air) * env.Level(t, holdSeconds) * velocity);
  }
  return out;
}

Samples Pluck(double hz, double velocity, double brightness, uint64_t seed) {
  // A plucked string: one cycle circulating in a delay line that loses a little each pass.
  double t60 = std::clamp(2.2 * std::pow(220.0 / hz, 0.5), 0.35, 3.0);
  int length = SecondsToSamples(t60);
  double delay = kSampleRate / hz - 0.5;  // the averaging filter adds half a sample
  // The spare slots leave room for the interpolated read. At 220 Hz the delay is about 199.95, the
  // line has 203 slots, the burst fills 200, and the first read falls at 0.05, the start of the
  // burst.
  int lineSize = static_cast<int>(delay) + 4;
  std::vector<float> line(lineSize, 0.0f);
  // The string starts bent into a triangle where the finger pulled it, with a little grain of
  // noise; a one-pole filter then sets how bright the pluck is. A triangle keeps the attack
  // round where pure noise would spike.
  Rng rng(seed);
  double cutoff = hz * (1.5 + 10.0 * std::clamp(brightness, 0.0, 1.0));
  double coeff = 1.0 - std::exp(-2.0 * kPi * std::min(cutoff, 12000.0) / kSampleRate);
  int burst = static_cast<int>(delay) + 1;
  const double pluckPoint = 0.3 * burst;
  std::vector<double> excite(burst);
  double lp = 0.0, mean = 0.0;
  for (int pass = 0; pass < 2; ++pass) {  // the first pass settles the filter round the cycle
    for (int i = 0; i < burst; ++i) {
      double shape = i < pluckPoint ? i / pluckPoint : (burst - i) / (burst - pluckPoint);
      lp += coeff * (shape + 0.25 * rng.NextBipolar() - lp);
      excite[i] = lp;
    }
  }
  for (double e : excite) mean += e;
  mean /= burst;
  double peak = 0.0;
  for (double& e : excite) {
    e -= mean;  // no DC: it would hum along for the whole note
    peak = std::max(peak, std::abs(e));
  }
  // Scaling to a peak of 1 gives dull and bright plucks the same starting level.
  for (int i = 0; i < burst; ++i) line[i] = static_cast<float>(peak > 0 ? excite[i] / peak : 0.0);

  // The string goes round `hz` times a second, so this factor alone brings it down 60 dB in t60
  // seconds: 484 trips at 220 Hz, each keeping about 0.986.
  double loss = std::pow(10.0, -3.0 / (t60 * hz));
  Samples out(length);
  int write = burst % lineSize;
  float prev = 0.0f;
  for (int i = 0; i < length; ++i) {
    double readPos = write - delay;
    while (readPos < 0) readPos += lineSize;
    int r0 = static_cast<int>(readPos);
    float frac = static_cast<float>(readPos - r0);
    float a = line[r0 % lineSize], b = line[(r0 + 1) % lineSize];
    float y = a + (b - a) * frac;
    // Averaging with the previous sample takes more from high harmonics than low ones, so the tone
    // mellows as it rings.
    float next = static_cast<float>(0.5 * (y + prev) * loss);
    prev = y;
    line[write] = next;
    write = (write + 1) % lineSize;
    out[i] = y * static_cast<float>(velocity);
  }
  FadeOut(out, 0.03);
  return out;
}

Samples Shaker(double velocity, uint64_t seed) {
  int length = SecondsToSamples(0.09);
  Samples out(length);
  Rng rng(seed);
  Svf bp;
  bp.Set(5500.0, 0.9);
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The 6 ms rise starts the noise from zero, which makes a soft swish instead of a click.
    double env = SmoothStep01(t / 0.006) * std::exp(-t / 0.03);
    out[i] = static_cast<float>(bp.Band(static_cast<float>(rng.NextBipolar())) * env * velocity);
  }
  return out;
}

Samples SoftKick(double velocity) {
  int length = SecondsToSamples(0.3);
  Samples out(length);
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The pitch drops from 110 Hz towards 48 Hz with a 30 ms time constant, which gives the thump.
    phase += (48.0 + 62.0 * std::exp(-t / 0.03)) / kSampleRate;
    double env = SmoothStep01(t / 0.003) * std::exp(-t / 0.09);
    out[i] = static_cast<float>(Sine(phase) * env * velocity);
  }
  // After 0.3 s the envelope is still near 0.036, so a bare cut would click.
  FadeOut(out, 0.02);
  return out;
}

Samples WoodBlock(double hz, double velocity, uint64_t seed) {
  Samples out = Struck(hz, {{1.0, 1.0, 0.035}, {2.7, 0.25, 0.015}}, 0.0008, velocity);
  Rng rng(seed);
  Svf bp;
  bp.Set(hz * 2.0, 1.2);
  // These 132 samples fit well inside the note, which Struck makes about 0.245 s long at any
  // pitch.
  int click = SecondsToSamples(0.003);
  for (int i = 0; i < click; ++i) {
    double env = 1.0 - static_cast<double>(i) / click;
    out[i] +=
        static_cast<float>(bp.Band(static_cast<float>(rng.NextBipolar())) * env * 0.3 * velocity);
  }
  return out;
}

void MixInto(Samples& dst, const Samples& src, int offset, double gain) {
  // A negative offset moves the whole of `src` to the start; its beginning isn't cut off.
  if (offset < 0) offset = 0;
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

float Peak(const Samples& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

void NormalizePeak(Samples& s, double peak) {
  float current = Peak(s);
  // Silence and an empty buffer both have a peak of 0, which must not be divided by.
  if (current <= 0.0f) return;
  float scale = static_cast<float>(peak / current);
  for (float& v : s) v *= scale;
}

void FadeIn(Samples& s, double seconds) {
  // At least one sample is faded even for 0 seconds, so the first one always becomes zero. A fade
  // longer than the sound shrinks to fit, and an empty buffer is left alone.
  int n = std::min(static_cast<int>(s.size()), std::max(1, SecondsToSamples(seconds)));
  for (int i = 0; i < n; ++i) s[i] *= static_cast<float>(SmoothStep01(static_cast<double>(i) / n));
}

void FadeOut(Samples& s, double seconds) {
  int size = static_cast<int>(s.size());
  // The same limits as in FadeIn, counted back from the last sample.
  int n = std::min(size, std::max(1, SecondsToSamples(seconds)));
  for (int i = 0; i < n; ++i)
    s[size - 1 - i] *= static_cast<float>(SmoothStep01(static_cast<double>(i) / n));
}

}  // namespace soundgen
