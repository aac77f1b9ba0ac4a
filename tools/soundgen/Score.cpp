/*
 * Turns note and chord text into timed lists, and mixes notes into a loop that wraps round. Both
 * parsers cut the text with Tokens, split each token except a bar line at its colon, and keep a
 * running beat count that is the start of the next item and, at the end, the total length.
 * Malformed tokens reach Fail, which throws, so a caller gets a complete result or an exception.
 */
#include "tools/soundgen/Score.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view token) {
  throw std::runtime_error(std::string(what) + ": '" + std::string(token) + "'");
}

// Reads a letter with optional '#'/'b'; returns the pitch class and advances `pos`.
int ParsePitchClass(std::string_view s, size_t& pos) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G') Fail("bad note name", s);
  int pc = kLetters[s[pos] - 'A'];
  ++pos;
  if (pos < s.size() && s[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < s.size() && s[pos] == 'b') {
    --pc;
    ++pos;
  }
  // Cb arrives as -1 and B# as 12; adding 12 before the remainder folds them to 11 and 0.
  return (pc + 12) % 12;
}

double ParseBeats(std::string_view s, std::string_view token) {
  if (s.empty()) Fail("missing length", token);
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(std::string(s), &used);
  } catch (const std::exception&) {
    Fail("bad length", token);
  }
  // stod stops at the first character it can't use, so "1/2" leaves `used` at 1 and is refused.
  // The negated test also refuses NaN.
  if (used != s.size() || !(v > 0)) Fail("bad length", token);
  return v;
}

// Splits on white space; a "|" is always a token of its own so bar lines need no spacing.
std::vector<std::string_view> Tokens(std::string_view text) {
  // These views point into `text`, which has to outlive them.
  std::vector<std::string_view> out;
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      ++i;
    } else if (text[i] == '|') {
      out.push_back(text.substr(i++, 1));
    } else {
      size_t start = i;
      while (i < text.size() && !isSpace(text[i]) && text[i] != '|') ++i;
      out.push_back(text.substr(start, i - start));
    }
  }
  return out;
}

// Sums of decimal lengths aren't exact: ten notes of 0.1 end just below 1, so a tiny error is
// accepted.
bool IsWhole(double v) {
  return std::abs(v - std::round(v)) < 1e-9;
}

}  // namespace

int ParsePitch(std::string_view name) {
  size_t pos = 0;
  int pc = ParsePitchClass(name, pos);
  // Exactly one character may remain, and testing that first keeps name[pos] in range.
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') Fail("bad octave", name);
  int octave = name[pos] - '0';
  // Cb and B# keep the octave number of their letter.
  if (name[0] == 'C' && name[1] == 'b') --octave;
  // The pitch class has already wrapped, so the octave must follow: B#3 is 12 * 5 + 0 = 60, the
  // same key as C4.
  if (name[0] == 'B' && name[1] == '#') ++octave;
  return 12 * (octave + 1) + pc;
}

Line ParseLine(std::string_view text, int beatsPerBar) {
  Line line;
  for (std::string_view token : Tokens(text)) {
    if (token == "|") {
      if (!IsWhole(line.beats / beatsPerBar)) Fail("bar line off the beat grid", text);
      continue;
    }
    size_t colon = token.find(':');
    if (colon == std::string_view::npos) Fail("expected pitch:beats", token);
    std::string_view pitch = token.substr(0, colon);
    double beats = ParseBeats(token.substr(colon + 1), token);
    if (pitch != "r") line.notes.push_back({line.beats, beats, ParsePitch(pitch)});
    line.beats += beats;
  }
  return line;
}

// Walks up the keys and keeps those whose distance from the root matches an interval. C major from
// 52 with count 3 gives 52, 55, 60. `intervals` must not be empty when `count` is positive, or the
// search would never fill up.
std::vector<int> Chord::Voicing(int lowestMidi, int count) const {
  std::vector<int> out;
  for (int midi = lowestMidi; static_cast<int>(out.size()) < count; ++midi) {
    int rel = ((midi - root) % 12 + 12) % 12;
    for (int iv : intervals)
      if (iv % 12 == rel) {
        out.push_back(midi);
        break;
      }
  }
  return out;
}

Progression ParseChords(std::string_view text) {
  Progression p;
  for (std::string_view token : Tokens(text)) {
    if (token == "|") continue;
    size_t colon = token.find(':');
    if (colon == std::string_view::npos) Fail("expected chord:beats", token);
    size_t pos = 0;
    int root = ParsePitchClass(token, pos);
    // The root reader has taken the letter and accidental, so "Bbm7:4" leaves "m7" here.
    std::string_view quality = token.substr(pos, colon - pos);
    std::vector<int> intervals;
    if (quality == "")
      intervals = {0, 4, 7};
    else if (quality == "m")
      intervals = {0, 3, 7};
    else if (quality == "7")
      intervals = {0, 4, 7, 10};
    else if (quality == "m7")
      intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
      intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
      intervals = {0, 5, 7};
    else
      Fail("unknown chord quality", token);
    double beats = ParseBeats(token.substr(colon + 1), token);
    p.chords.push_back({p.beats, beats, root, intervals});
    p.beats += beats;
  }
  return p;
}

void Loop::Add(const Samples& note, int start, double gain) {
  const int n = static_cast<int>(data_.size());
  if (n == 0) return;
  // The remainder of a negative start is negative in C++, hence the second wrap: -5 in a loop of
  // 100 lands on 95. A note longer than the loop goes round repeatedly and piles up on itself.
  int pos = ((start % n) + n) % n;
  for (float v : note) {
    data_[pos] += static_cast<float>(v * gain);
    if (++pos == n) pos = 0;
  }
}

}  // namespace soundgen
