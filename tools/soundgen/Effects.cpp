/*
 * Builds the game's short sound cues in code from swept sines, struck notes and filtered noise. A
 * cue function mixes its layers into one mono buffer at offsets given in seconds, may darken it or
 * add reverb, and hands it to Finish as the last step. Finish sets the length, fades and peak, so
 * the gains inside a cue set the balance between its layers and not its final loudness. Random
 * parts draw from generators with fixed seeds, so a cue does not depend on which others were made
 * before it. MakeEffects runs the cues and pairs them with their file names.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// About 0.71 of full scale, reached by scaling the finished cue as a whole.
constexpr double kEffectPeakDb = -3.0;

double Time(int i) {
  return static_cast<double>(i) / kSampleRate;
}

// A sine (plus a little octave) whose pitch and level follow the given curves.
template <typename HzCurve, typename AmpCurve>
Samples Sweep(double seconds, HzCurve hz, AmpCurve amp, double octave = 0.0) {
  Samples out(SecondsToSamples(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    // Phase counts cycles and is summed sample by sample, so the wave stays continuous while the
    // pitch moves. Working it out as hz(t) * t would give wrong pitches for any curve that is not
    // constant.
    phase += hz(t) / kSampleRate;
    out[i] = static_cast<float>((Sine(phase) + octave * Sine(2.0 * phase)) * amp(t));
  }
  return out;
}

// Filtered noise shaped by an envelope.
template <typename AmpCurve>
Samples Noise(double seconds, double centerHz, double q, AmpCurve amp, uint64_t seed) {
  Samples out(SecondsToSamples(seconds));
  Rng rng(seed);
  Svf bp;
  bp.Set(centerHz, q);
  // The envelope's time starts at zero with the noise itself, wherever the caller later mixes it
  // in.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(bp.Band(static_cast<float>(rng.NextBipolar())) *
                                amp(Time(static_cast<int>(i))));
  return out;
}

// A warm, rounded brass-like tone to give chords some body.
Samples Horn(double hz, double hold, double velocity) {
  Adsr env{0.025, 0.25, 0.55, 0.35};
  Samples out(SecondsToSamples(env.Length(hold)));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    phase += hz / kSampleRate;
    // The four weights add up to 1.6, so a horn can exceed 1.0 before the caller's gain and the
    // final normalising bring it down.
    double s =
        Sine(phase) + 0.4 * Sine(2 * phase) + 0.15 * Sine(3 * phase) + 0.05 * Sine(4 * phase);
    out[i] = static_cast<float>(s * env.Level(t, hold) * velocity);
  }
  return out;
}

// A tiny high glint; a few of them make a sparkle.
Samples Ping(double hz, double velocity) {
  return Struck(hz, {{1.0, 1.0, 0.025}}, 0.001, velocity);
}

// Splits the span into `count` equal slots and starts one ping in the first half of each, so the
// glints are uneven but never bunch up. With 0.08 to 0.26 and 6 pings a slot is 0.03 s, and ping 2
// starts between 0.14 and 0.155 s. Pitches fall between 2600 and 5000 Hz.
void Sparkle(Samples& dst, double from, double to, int count, double gain, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double t = from + (to - from) * (i + 0.5 * rng.Next01()) / count;
    double hz = 2600.0 + 2400.0 * rng.Next01();
    MixInto(dst, Ping(hz, 1.0), SecondsToSamples(t), gain * (0.6 + 0.4 * rng.Next01()));
  }
}

// Cuts a struck note short, the way a hand damps a bar.
Samples Damped(Samples note, double seconds) {
  // The min keeps resize from padding a note that is already shorter than the cut. The fade then
  // takes half the requested time: a cut at 0.08 s fades over 0.04 s.
  note.resize(std::min(note.size(), static_cast<size_t>(SecondsToSamples(seconds))));
  FadeOut(note, seconds * 0.5);
  return note;
}

// Adds the reverb on top of the dry sound, in place. The buffer does not grow, so the tail lasts
// only as long as the samples already there; callers therefore resize to the cue's full length
// first.
void AddRoom(Samples& s, double room, double wet) {
  Reverb reverb(room, 0.4);
  for (float& v : s) v += static_cast<float>(reverb.Process(v) * wet);
}

void LowPass(Samples& s, double hz) {
  Svf lp;
  lp.Set(hz, 0.7);
  for (float& v : s) v = lp.Low(v);
}

// Exact length, no click at either end, soft top end, the common peak level.
Samples Finish(Samples s, double seconds, double fadeOut) {
  // The order matters: the length comes first so the fade-out lands on the real end, and the peak
  // is set last because the filter and the fades both change it.
  s.resize(SecondsToSamples(seconds), 0.0f);
  LowPass(s, 8000.0);
  FadeIn(s, 0.002);
  FadeOut(s, fadeOut);
  NormalizePeak(s, DbToGain(kEffectPeakDb));
  return s;
}

// The pitch drops from 900 Hz towards 480 Hz and is near 635 Hz after 10 ms, which makes a tap
// rather than a note.
Samples ButtonTap() {
  Samples s = Sweep(
      0.08, [](double t) { return 480.0 + 420.0 * std::exp(-t / 0.01); },
      [](double t) { return std::exp(-t / 0.016); }, 0.15);
  // The noise envelope reaches zero exactly at its 4 ms length; change both numbers together or
  // the click ends abruptly.
  MixInto(s,
          Noise(
              0.004, 2500.0, 0.8, [](double t) { return 1.0 - t / 0.004; }, 11),
          0, 0.2);
  return Finish(s, 0.08, 0.02);
}

Samples CoinBonus() {
  auto coin = [](double hz) {
    return Struck(hz, {{1.0, 1.0, 0.15}, {2.0, 0.35, 0.08}, {3.0, 0.12, 0.04}}, 0.001, 1.0);
  };
  Samples s;
  // The first note is cut at 80 ms, while the second enters at 65 ms, so they overlap for 15 ms
  // during the first one's fade.
  MixInto(s, Damped(coin(MidiToHz(83)), 0.08), 0, 0.6);          // B5
  MixInto(s, coin(MidiToHz(88)), SecondsToSamples(0.065), 0.8);  // E6
  Sparkle(s, 0.08, 0.26, 6, 0.16, 21);
  s.resize(SecondsToSamples(0.3), 0.0f);
  AddRoom(s, 0.7, 0.25);
  return Finish(s, 0.3, 0.08);
}

Samples ReceiveMedal() {
  Samples s;
  for (int m : {67, 72, 76})  // "ta": G4 C5 E5, short
    MixInto(s, Damped(Marimba(MidiToHz(m), 0.8), 0.12), 0, 0.35);
  // The "ta" notes end at 0.12 s, which leaves 30 ms of silence before the chord.
  int da = SecondsToSamples(0.15);
  for (int m : {72, 76, 79, 84}) {  // "da": C major with C6 on top
    MixInto(s, Celesta(MidiToHz(m), 0.9), da, 0.3);
    MixInto(s, Horn(MidiToHz(m), 0.3, 1.0), da, 0.14);
  }
  // A single C3, two octaves under the chord's lowest note, gives it weight.
  MixInto(s, Horn(MidiToHz(48), 0.3, 1.0), da, 0.25);
  Sparkle(s, 0.2, 0.6, 7, 0.12, 31);
  s.resize(SecondsToSamples(0.8), 0.0f);
  AddRoom(s, 0.8, 0.35);
  return Finish(s, 0.8, 0.2);
}

Samples SelectPuzzle() {
  Samples s;
  constexpr int kNotes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  // Notes start 65 ms apart and ring into one another. The last one, at 0.195 s, is louder, so the
  // run lands on it.
  for (int i = 0; i < 4; ++i) {
    int at = SecondsToSamples(0.065 * i);
    double gain = i == 3 ? 1.1 : 0.85;
    MixInto(s, Celesta(MidiToHz(kNotes[i]), 0.8), at, 0.5 * gain);
    MixInto(s, Marimba(MidiToHz(kNotes[i]), 0.8), at, 0.35 * gain);
  }
  s.resize(SecondsToSamples(0.5), 0.0f);
  AddRoom(s, 0.72, 0.3);
  return Finish(s, 0.5, 0.12);
}

// The mirror of a falling tap: the pitch rises from 380 Hz towards 800 Hz and is near 645 Hz after
// 25 ms.
Samples PickUpPiece() {
  Samples s = Sweep(
      0.12, [](double t) { return 380.0 + 420.0 * (1.0 - std::exp(-t / 0.025)); },
      [](double t) { return std::exp(-t / 0.03); }, 0.2);
  return Finish(s, 0.12, 0.03);
}

Samples ReturnPiece() {
  constexpr double kLength = 0.35;
  // Slides down an octave with a springy wobble that settles.
  Samples s = Sweep(
      kLength,
      [](double t) {
        // 520 Hz at the start, about 368 Hz halfway and 260 Hz at the end. The slide is tied to
        // kLength, so a longer cue slides more slowly.
        double glide = 520.0 * std::pow(2.0, -t / kLength);
        // The wobble starts at 5% of the pitch, runs 13 times a second and shrinks to under 2%
        // after 0.1 s.
        return glide * (1.0 + 0.05 * std::exp(-t / 0.1) * std::sin(2.0 * kPi * 13.0 * t));
      },
      [](double t) { return std::exp(-t / 0.14); }, 0.12);
  LowPass(s, 3000.0);
  return Finish(s, kLength, 0.06);
}

// A thump falling from 210 Hz towards 130 Hz, with a short burst of noise as the contact.
Samples PlacePiece() {
  Samples s = Sweep(
      0.3, [](double t) { return 130.0 + 80.0 * std::exp(-t / 0.02); },
      [](double t) { return std::exp(-t / 0.028); });
  MixInto(s,
          Noise(
              0.03, 2200.0, 1.0, [](double t) { return std::exp(-t / 0.005); }, 41),
          0, 0.6);
  // By 25 ms the noise envelope is below 1%, so the bell is not masked by the hit.
  MixInto(s, Celesta(MidiToHz(88), 0.6), SecondsToSamples(0.025), 0.3);  // E6
  MixInto(s, Celesta(MidiToHz(95), 0.5), SecondsToSamples(0.06), 0.18);  // B6
  return Finish(s, 0.3, 0.08);
}

Samples PuzzleComplete() {
  Samples s;
  // Times are in seconds. `hold` applies to the horn; the celesta is simply struck.
  struct Step {
    double at;
    int midi;
    double hold;
  };
  constexpr Step kTune[] = {{0.0, 72, 0.1},  {0.12, 76, 0.1}, {0.24, 79, 0.15},
                            {0.42, 76, 0.1}, {0.54, 79, 0.1}, {0.66, 84, 0.7}};
  for (const Step& n : kTune) {
    int at = SecondsToSamples(n.at);
    MixInto(s, Celesta(MidiToHz(n.midi), 0.9), at, 0.4);
    MixInto(s, Horn(MidiToHz(n.midi), n.hold, 1.0), at, 0.2);
  }
  // Must equal the start of the last step in kTune, so that the chord and bass land with the final
  // C6.
  int chord = SecondsToSamples(0.66);
  for (int m : {60, 64, 67}) MixInto(s, Horn(MidiToHz(m), 0.8, 1.0), chord, 0.14);
  MixInto(s, SoftBass(MidiToHz(48), 0.7, 1.0), chord, 0.3);
  MixInto(s, SoftBass(MidiToHz(43), 0.5, 0.8), 0, 0.22);  // G2 under the pickup
  Sparkle(s, 0.7, 1.4, 10, 0.12, 51);
  s.resize(SecondsToSamples(1.8), 0.0f);
  AddRoom(s, 0.82, 0.35);
  return Finish(s, 1.8, 0.4);
}

Samples Shuffle() {
  constexpr double kLength = 0.5;
  Samples s(SecondsToSamples(kLength));
  Rng rng(61);
  Svf bp;
  for (size_t i = 0; i < s.size(); ++i) {
    double x = Time(static_cast<int>(i)) / kLength;
    double bell = std::sin(kPi * x);
    // Retunes the band every 16 samples to save work, from 500 Hz at the ends to 2200 Hz in the
    // middle. Sample 0 passes the test too, so the filter is set before its first use.
    if (i % 16 == 0) bp.Set(500.0 + 1700.0 * std::pow(bell, 1.5), 1.2);
    s[i] = static_cast<float>(bp.Band(static_cast<float>(rng.NextBipolar())) * bell * bell);
  }
  // Cards brushing past each other.
  for (int k = 0; k < 7; ++k) {
    // The clicks continue the generator used for the noise above, so a different kLength also
    // shifts their timing and loudness. The last one starts between 0.37 and 0.38 s.
    double at = 0.1 + 0.045 * k + 0.01 * rng.Next01();
    MixInto(s,
            Noise(
                0.003, 3000.0, 1.0, [](double t) { return 1.0 - t / 0.003; }, 70 + k),
            SecondsToSamples(at), 0.25 * (0.7 + 0.3 * rng.Next01()));
  }
  LowPass(s, 5000.0);
  return Finish(s, kLength, 0.05);
}

Samples SpinPiece() {
  auto tick = [](double hz) {
    return Struck(hz, {{1.0, 1.0, 0.006}, {2.4, 0.3, 0.004}}, 0.0008, 1.0);
  };
  Samples s;
  MixInto(s, tick(1300.0), 0, 1.0);
  // The second tick is higher and softer, 42 ms after the first; Finish pads the rest with
  // silence.
  MixInto(s, tick(1550.0), SecondsToSamples(0.042), 0.6);
  LowPass(s, 5000.0);
  return Finish(s, 0.1, 0.02);
}

// Under the two bars lies a low thump falling from 140 Hz towards 75 Hz.
Samples NotSnappingPiece() {
  Samples s = Sweep(
      0.2, [](double t) { return 75.0 + 65.0 * std::exp(-t / 0.03); },
      [](double t) { return std::exp(-t / 0.045); });
  // A soft downward "uh-uh" on muted bars: a no, but a kind one.
  auto muted = [](int midi) {
    return Struck(MidiToHz(midi), {{1.0, 1.0, 0.05}, {4.0, 0.1, 0.01}}, 0.002, 1.0);
  };
  MixInto(s, muted(57), 0, 0.6);                         // A3
  MixInto(s, muted(53), SecondsToSamples(0.085), 0.55);  // F3
  LowPass(s, 1500.0);
  return Finish(s, 0.2, 0.04);
}

// The right piece, only turned: a curious rising "hm-hm?" on soft bells, friendlier than the
// return and unlike any other cue, with a quick tick-tick like the spin to say "turn me".
Samples TurnHint() {
  auto bell = [](int midi, double decay) {
    // The upper partial dies in 30% of the main one's time, so a bell starts bright and ends as a
    // nearly pure tone.
    return Struck(MidiToHz(midi), {{1.0, 1.0, decay}, {3.0, 0.15, decay * 0.3}}, 0.004, 1.0);
  };
  Samples s;
  MixInto(s, bell(76, 0.12), 0, 0.45);                       // E5
  MixInto(s, bell(81, 0.16), SecondsToSamples(0.13), 0.5);   // A5
  MixInto(s, bell(83, 0.22), SecondsToSamples(0.26), 0.45);  // B5, left open like a question
  // The same tick as in SpinPiece, but a separate copy: change both to keep the two cues alike.
  auto tick = [](double hz) {
    return Struck(hz, {{1.0, 1.0, 0.006}, {2.4, 0.3, 0.004}}, 0.0008, 1.0);
  };
  MixInto(s, tick(1300.0), SecondsToSamples(0.42), 0.35);
  MixInto(s, tick(1550.0), SecondsToSamples(0.46), 0.25);
  LowPass(s, 6000.0);
  return Finish(s, 0.55, 0.08);
}

}  // namespace

// A cue has to be listed here to be returned; the list order is the order of the result.
std::vector<Effect> MakeEffects() {
  return {
      {"Sounds/button_tap.wav", ButtonTap()},
      {"Sounds/coin_bonus.wav", CoinBonus()},
      {"Sounds/receive_medal.wav", ReceiveMedal()},
      {"Sounds/select_puzzle.wav", SelectPuzzle()},
      {"Sounds/pick_up_piece.wav", PickUpPiece()},
      {"Sounds/return_piece.wav", ReturnPiece()},
      {"Sounds/place_piece.wav", PlacePiece()},
      {"Sounds/puzzle_complete.wav", PuzzleComplete()},
      {"Sounds/shuffle.wav", Shuffle()},
      {"Sounds/spin_piece.wav", SpinPiece()},
      {"Sounds/not_snapping_piece.wav", NotSnappingPiece()},
      {"Sounds/turn_hint.wav", TurnHint()},
  };
}

}  // namespace soundgen
