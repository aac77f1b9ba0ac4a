/*
 * Renders four background tunes as seamless loops from scores written as text. A tune function
 * creates an Arrangement of a fixed number of beats, parses its melody and chords against that
 * length, plays instrument notes into it and calls Mix last. The Arrangement's generator feeds
 * both the drift of the notes and the seeds of the instruments, so the order of calls within a
 * tune is part of its sound. MakeMusic renders the tunes on separate threads and collects them in
 * a fixed order.
 */
#include "tools/soundgen/Music.h"

#include <cmath>
#include <future>
#include <stdexcept>
#include <string>

#include "tools/soundgen/Score.h"

namespace soundgen {

namespace {

// Same headroom as the effects; the game turns the music down in its own mixer.
constexpr double kMusicPeakDb = -3.0;

// Collects the notes of one tune into a dry loop and a reverb send loop.
class Arrangement {
 public:
  // Beats and tempo fix the loop length: the menu's 4 x 8 beats at 72 per minute last about 26.7
  // s. Both loops get the same rounded size, which Mix relies on when it adds them sample by
  // sample.
  Arrangement(const char* name, double bpm, int beatsPerBar, int bars, uint64_t seed)
      : name_(name),
        beatsPerBar_(beatsPerBar),
        beats_(static_cast<double>(beatsPerBar) * bars),
        samplesPerBeat_(kSampleRate * 60.0 / bpm),
        dry_(static_cast<int>(std::lround(beats_ * samplesPerBeat_))),
        send_(static_cast<int>(std::lround(beats_ * samplesPerBeat_))),
        rng_(seed) {}

  // Instruments take lengths in seconds while scores count beats; 1.8 beats at 72 per minute are
  // 1.5 s.
  double Seconds(double beats) const { return beats * samplesPerBeat_ / kSampleRate; }

  // The namespace is spelled out because this method's own name hides the free function.
  Line ParseLine(std::string_view text) const {
    return Check(soundgen::ParseLine(text, beatsPerBar_));
  }
  Progression ParseChords(std::string_view text) const {
    Progression p = soundgen::ParseChords(text);
    // Beat lengths are summed as doubles, so a tiny difference is allowed. Anything larger means
    // the chords do not fill the loop, and the render stops.
    if (std::abs(p.beats - beats_) > 1e-9) Throw("chords", p.beats);
    return p;
  }

  // A touch of timing and loudness drift so the loop does not sound like a machine.
  void Play(const Samples& note, double beat, double gain, double send, double swayMs = 4.0) {
    // The default moves a note by up to 4 ms either way, so a note on beat 0 can get a start below
    // zero, which Loop::Add has to accept. Both random draws happen even when swayMs is 0, so
    // changing the sway of one part leaves the rest of the tune's random sequence alone.
    double jitter = rng_.NextBipolar() * swayMs * 0.001 * kSampleRate;
    double g = gain * (1.0 + 0.06 * rng_.NextBipolar());
    int start = static_cast<int>(std::lround(beat * samplesPerBeat_ + jitter));
    dry_.Add(note, start, g);
    // The send is a share of the note's own level: gain 0.2 with send 0.6 feeds about 0.12 to the
    // reverb. Zero keeps a note fully dry.
    if (send > 0) send_.Add(note, start, g * send);
  }

  // Shares the generator with Play, so adding, removing or moving a note changes the drift and
  // seeds of everything played after it.
  uint64_t NextSeed() { return rng_.NextU64(); }

  // Works on copies and leaves both loops as they were. The dry notes bypass the reverb, and only
  // the send loop goes through it.
  Samples Mix(double room, double damping, double wetGain) const {
    Reverb reverb(room, damping);
    // A plain single pass would start the reverb from silence, and its missing tail would be heard
    // each time the loop restarts.
    Samples wet = ProcessLooped(send_.Data(), [&](float x) { return reverb.Process(x); });
    Samples out = dry_.Data();
    for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet[i] * wetGain);
    Svf rumble, air;
    rumble.Set(28.0, 0.7);
    air.Set(9000.0, 0.6);
    // Removes rumble below about 28 Hz and softens the top above 9 kHz. It runs before the peak is
    // set, because filtering changes the peak.
    out = ProcessLooped(out, [&](float x) { return air.Low(rumble.High(x)); });
    NormalizePeak(out, DbToGain(kMusicPeakDb));
    return out;
  }

 private:
  Line Check(Line line) const {
    if (std::abs(line.beats - beats_) > 1e-9) Throw("line", line.beats);
    return line;
  }
  // A melody one beat short in the menu reads "menu: line is 31.000000 beats, the loop is
  // 32.000000".
  [[noreturn]] void Throw(const char* what, double beats) const {
    throw std::runtime_error(std::string(name_) + ": " + what + " is " + std::to_string(beats) +
                             " beats, the loop is " + std::to_string(beats_));
  }

  // Not a copy: the text must outlive the Arrangement, as the string literals passed in here do.
  const char* name_;
  int beatsPerBar_;
  // Members are initialised in the order they are declared, so these two must stay above the loops
  // whose size is computed from them.
  double beats_;
  double samplesPerBeat_;
  Loop dry_;
  Loop send_;
  Rng rng_;
};

double Hz(int midi) {
  return MidiToHz(midi);
}

// Picks the fifth above the root while it stays at or below note 52, else the same note an octave
// lower, so the bass never climbs. Root 45 gives 52, but root 46 gives 41.
int FifthBelowOrAbove(int bassRoot) {
  return bassRoot + 7 <= 52 ? bassRoot + 7 : bassRoot - 5;
}

// Calm and friendly: marimba melody, music-box sparkle, warm pad, a slow bass. F major.
Samples Menu() {
  Arrangement a("menu", 72.0, 4, 8, 0x6D656E75);
  Progression chords = a.ParseChords("F:4 Am:4 Bb:4 F:4 Dm:4 Gm:4 Bb:4 C:4");
  Line melody = a.ParseLine(
      "C5:1.5 A4:0.5 C5:1 F5:1 | E5:2 C5:1 A4:1 | D5:1.5 F5:0.5 D5:1 Bb4:1 | C5:3 r:1 |"
      "A4:1 D5:1 F5:1.5 E5:0.5 | D5:1.5 Bb4:0.5 G4:1 Bb4:1 | D5:1 C5:1 Bb4:1 D5:1 |"
      "C5:1 E5:1 G5:2 |");
  // An answer in the gaps of the melody, two octaves up on the music box.
  Line answer = a.ParseLine(
      "r:4 | r:4 | r:4 | r:1 A5:0.5 C6:0.5 F6:1 E6:1 | r:4 | r:4 | r:4 | r:2 E6:0.5 D6:0.5 C6:1 |");

  for (const Note& n : melody.notes) {
    a.Play(Marimba(Hz(n.midi), 0.85), n.beat, 0.5, 0.3);
    // A marimba note dies away quickly, so long ones are struck again, softer, at their midpoint:
    // the three-beat C5 at beat 12 sounds again at 13.5.
    if (n.beats >= 2) a.Play(Marimba(Hz(n.midi), 0.45), n.beat + n.beats * 0.5, 0.5, 0.3);
  }
  for (const Note& n : answer.notes) a.Play(MusicBox(Hz(n.midi), 0.8), n.beat, 0.2, 0.6);
  // Indexes into the three-note voicing below, one entry per beat.
  constexpr int kArp[] = {0, 1, 2, 1};
  for (const Chord& c : chords.chords) {
    for (int m : c.Voicing(ParsePitch("F3"), 3))
      a.Play(Pad(Hz(m), a.Seconds(c.beats), 1.0, a.NextSeed()), c.beat, 0.1, 0.5, 0.0);
    std::vector<int> box = c.Voicing(ParsePitch("A5"), 3);
    // The half-beat offset puts the music box between the beats, clear of the bass. Four steps
    // assume chords of four beats, as do the two bass notes below.
    for (int i = 0; i < 4; ++i)
      a.Play(MusicBox(Hz(box[kArp[i]]), 0.6), c.beat + i + 0.5, 0.08, 0.6);
    int root = c.BassRoot();
    a.Play(SoftBass(Hz(root), a.Seconds(1.8), 1.0), c.beat, 0.32, 0.05);
    a.Play(SoftBass(Hz(FifthBelowOrAbove(root)), a.Seconds(1.8), 0.85), c.beat + 2, 0.32, 0.05);
  }
  return a.Mix(0.8, 0.35, 0.55);
}

// Bouncy and bright: ocarina tune over marimba off-beats, plucked bass, soft shaker. C major.
Samples Game1() {
  Arrangement a("game_1", 120.0, 4, 16, 0x67616D31);
  Progression chords =
      a.ParseChords("C:4 G:4 Am:4 F:4 C:4 F:4 G:4 G7:4 F:4 C:4 F:4 C:4 Dm:4 G:4 C:4 G7:4");
  Line melody = a.ParseLine(
      "G4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 E5:1 | D5:1.5 B4:0.5 G4:1 r:1 |"
      "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | C5:1.5 A4:0.5 F4:1 r:1 |"
      "E5:0.5 G5:0.5 E5:0.5 G5:0.5 C6:1 G5:1 | A5:1 F5:0.5 A5:0.5 C6:1 A5:1 |"
      "G5:0.5 F5:0.5 E5:0.5 D5:0.5 B4:1 D5:1 | G5:2 r:2 |"
      "A4:1 C5:0.5 F5:0.5 A5:1 G5:1 | E5:1.5 C5:0.5 G4:2 |"
      "A4:0.5 C5:0.5 F5:0.5 E5:0.5 F5:1 A5:1 | G5:3 r:1 |"
      "F5:0.5 E5:0.5 D5:0.5 E5:0.5 F5:1 A5:1 | G5:0.5 F5:0.5 D5:0.5 B4:0.5 D5:2 |"
      "C5:0.5 E5:0.5 G5:0.5 E5:0.5 C6:2 | B5:1 A5:0.5 G5:0.5 F5:1 D5:1 |");

  // Each note sounds for 85% of its written length, which leaves a small breath before the next:
  // one beat here is 0.5 s, of which 0.425 s sounds.
  for (const Note& n : melody.notes)
    a.Play(Ocarina(Hz(n.midi), a.Seconds(n.beats * 0.85), 1.0, a.NextSeed()), n.beat, 0.3, 0.3);
  for (const Chord& c : chords.chords) {
    // Counted from zero, so these are the second and fourth beats, between the two bass notes.
    for (int beat : {1, 3})
      for (int m : c.Voicing(ParsePitch("E4"), 3))
        a.Play(Marimba(Hz(m), 0.6), c.beat + beat, 0.1, 0.15);
    int root = c.BassRoot();
    a.Play(Pluck(Hz(root), 1.0, 0.25, a.NextSeed()), c.beat, 0.5, 0.0);
    a.Play(Pluck(Hz(FifthBelowOrAbove(root)), 0.9, 0.25, a.NextSeed()), c.beat + 2, 0.5, 0.0);
    a.Play(SoftKick(1.0), c.beat, 0.22, 0.0, 1.0);
    // Eighth notes with the accent on the off-beats, which gives the bounce.
    for (int e = 0; e < 8; ++e)
      a.Play(Shaker(e % 2 ? 1.0 : 0.55, a.NextSeed()), c.beat + e * 0.5, 0.07, 0.1);
    // Beat divided by 4 is the bar number, valid because every chord here lasts one full bar. Bars
    // 1, 3, 5 and so on, counted from zero, get a wood block on their last eighth.
    bool secondOfPair = static_cast<int>(c.beat / 4) % 2 == 1;
    if (secondOfPair) a.Play(WoodBlock(1050, 0.8, a.NextSeed()), c.beat + 3.5, 0.09, 0.2);
  }
  return a.Mix(0.72, 0.4, 0.45);
}

// A light waltz: celesta tune, plucked oom-pah-pah, a faint pad. G major, 3/4.
Samples Game2() {
  Arrangement a("game_2", 108.0, 3, 16, 0x67616D32);
  Progression chords =
      a.ParseChords("G:3 Em:3 C:3 D:3 G:3 Em:3 Am:3 D:3 C:3 G:3 Am:3 D:3 G:3 C:3 D:3 D7:3");
  Line melody = a.ParseLine(
      "D5:1 G5:1 B5:1 | B5:1.5 A5:0.5 G5:1 | E5:1 G5:1 E5:1 | F#5:1.5 E5:0.5 D5:1 |"
      "D5:1 G5:1 B5:1 | D6:1.5 B5:0.5 G5:1 | C6:1 A5:1 E5:1 | A5:2 r:1 |"
      "G5:1 E5:1 C5:1 | B4:1 D5:1 G5:1 | A5:1.5 G5:0.5 E5:1 | F#5:2 D5:1 |"
      "B5:1 A5:1 G5:1 | E5:1 G5:1 C6:1 | A5:1.5 F#5:0.5 D5:1 | C6:1 A5:1 F#5:1 |");

  for (const Note& n : melody.notes) {
    a.Play(Celesta(Hz(n.midi), 0.9), n.beat, 0.42, 0.35);
    // Notes of 1.5 beats or more get a faint copy an octave up, mostly sent to the reverb, to fill
    // the space while they ring.
    if (n.beats >= 1.5) a.Play(Celesta(Hz(n.midi + 12), 0.3), n.beat, 0.1, 0.5);
  }
  for (const Chord& c : chords.chords) {
    a.Play(Pluck(Hz(c.BassRoot()), 1.0, 0.3, a.NextSeed()), c.beat, 0.6, 0.05);
    // The two "pah" beats, the second softer, after the bass has taken the first beat.
    for (int beat : {1, 2})
      for (int m : c.Voicing(ParsePitch("B3"), 3))
        a.Play(Pluck(Hz(m), beat == 1 ? 0.8 : 0.65, 0.45, a.NextSeed()), c.beat + beat, 0.12, 0.2);
    for (int m : c.Voicing(ParsePitch("G3"), 3))
      a.Play(Pad(Hz(m), a.Seconds(c.beats), 1.0, a.NextSeed()), c.beat, 0.045, 0.5, 0.0);
    for (int beat : {1, 2}) a.Play(Shaker(0.6, a.NextSeed()), c.beat + beat, 0.045, 0.1);
  }
  return a.Mix(0.78, 0.35, 0.5);
}

// Playful plucked-string tune with marimba arpeggios and a skipping bass. D major.
Samples Game3() {
  Arrangement a("game_3", 100.0, 4, 12, 0x67616D33);
  Progression chords = a.ParseChords("D:4 Bm:4 G:4 A:4 D:4 F#m:4 G:4 A:4 Bm:4 G:4 Em:4 A7:4");
  Line melody = a.ParseLine(
      "F#5:0.5 A5:0.5 F#5:0.5 D5:0.5 E5:1 F#5:1 | D5:0.5 F#5:0.5 B5:1 A5:0.5 F#5:0.5 D5:1 |"
      "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 | C#5:1 E5:1 A5:1.5 r:0.5 |"
      "A5:0.5 F#5:0.5 A5:0.5 D6:0.5 A5:1 F#5:1 | C#6:0.5 A5:0.5 F#5:0.5 A5:0.5 C#6:1 r:1 |"
      "B5:0.5 A5:0.5 G5:0.5 F#5:0.5 G5:1 B5:1 | A5:2 E5:1 C#5:1 |"
      "D5:1 F#5:0.5 B5:0.5 A5:1 F#5:1 | G5:1 B5:0.5 D6:0.5 B5:1 G5:1 |"
      "E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:1 G5:1 | A5:1 G5:1 E5:1 C#5:1 |");

  for (const Note& n : melody.notes) {
    a.Play(Pluck(Hz(n.midi), 1.0, 0.55, a.NextSeed()), n.beat, 0.45, 0.3);
    // A quiet marimba doubles the tune. It drifts separately from the pluck, so the two attacks
    // fall slightly apart.
    a.Play(Marimba(Hz(n.midi), 0.5), n.beat, 0.16, 0.2);
  }
  // Reaches index 3, so the voicing below has to supply four notes, not three as in the other
  // tunes.
  constexpr int kArp[] = {0, 1, 2, 3, 2, 1, 2, 1};
  struct BassStep {
    double beat, hold;
    bool fifth;
  };
  // Offsets and holds are in beats within the bar. Each hold ends by the time the next step starts
  // (1.5 + 0.4 is 1.9, before 2), which keeps the bass skipping.
  constexpr BassStep kBass[] = {
      {0, 1.2, false}, {1.5, 0.4, false}, {2, 1.0, true}, {3, 0.8, false}};
  for (const Chord& c : chords.chords) {
    std::vector<int> arp = c.Voicing(ParsePitch("A3"), 4);
    for (int e = 0; e < 8; ++e)
      a.Play(Marimba(Hz(arp[kArp[e]]), e % 2 ? 0.5 : 0.7), c.beat + e * 0.5, 0.085, 0.15);
    for (int m : c.Voicing(ParsePitch("F#3"), 3))
      a.Play(Pad(Hz(m), a.Seconds(c.beats), 1.0, a.NextSeed()), c.beat, 0.045, 0.5, 0.0);
    int root = c.BassRoot();
    for (const BassStep& s : kBass)
      a.Play(SoftBass(Hz(s.fifth ? FifthBelowOrAbove(root) : root), a.Seconds(s.hold), 1.0),
             c.beat + s.beat, 0.18, 0.0);
    for (int beat : {0, 2}) a.Play(SoftKick(1.0), c.beat + beat, 0.16, 0.0, 1.0);
    for (int e = 0; e < 8; ++e)
      a.Play(Shaker(e % 2 ? 1.0 : 0.5, a.NextSeed()), c.beat + e * 0.5, 0.04, 0.1);
    // The wood block alternates by bar, 900 then 1200, like a call and its reply; it also counts
    // on four-beat chords.
    bool firstOfPair = static_cast<int>(c.beat / 4) % 2 == 0;
    a.Play(WoodBlock(firstOfPair ? 900 : 1200, 0.7, a.NextSeed()), c.beat + 3.5, 0.08, 0.2);
  }
  return a.Mix(0.74, 0.4, 0.45);
}

}  // namespace

std::vector<Track> MakeMusic() {
  // The tunes share nothing but constant tables, so they render side by side; each has its own
  // seed, so the result does not depend on the order the threads finish in.
  struct Recipe {
    const char* file;
    Samples (*render)();
  };
  constexpr Recipe kRecipes[] = {{"Music/menu.wav", Menu},
                                 {"Music/game_1.wav", Game1},
                                 {"Music/game_2.wav", Game2},
                                 {"Music/game_3.wav", Game3}};
  std::vector<std::future<Samples>> jobs;
  // The async policy makes each tune start at once on its own thread; the default policy could put
  // the work off until get().
  for (const Recipe& r : kRecipes) jobs.push_back(std::async(std::launch::async, r.render));
  std::vector<Track> tracks;
  // Waits in table order, so a file name and its samples share one index. If a score has the wrong
  // length, the exception from that thread is thrown again here.
  for (size_t i = 0; i < jobs.size(); ++i) tracks.push_back({kRecipes[i].file, jobs[i].get()});
  return tracks;
}

}  // namespace soundgen
