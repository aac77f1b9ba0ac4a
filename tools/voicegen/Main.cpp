// Speaks the game's voice tables at build time with espeak-ng: every table line becomes one
// trimmed, evenly loud clip under <assets>/Voices/<language>/. Clips whose voice settings and text
// have not changed since the last run are kept, so adding a table only speaks the new lines.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/ToolFlags.h"
#include "Table.h"

// POSIX leaves this for the program to declare; Speak passes it on so that espeak-ng inherits the
// environment.
extern char** environ;

namespace fs = std::filesystem;
using voicegen::Line;

namespace {

// Slower than espeak's default 175 words a minute, a little higher and brighter, with a small gap
// between words: unhurried enough for a child who is just learning the numbers.
constexpr const char* kVariant = "+f3";
constexpr int kWordsPerMinute = 125;
constexpr int kPitch = 62;
constexpr int kWordGap = 2;  // in 10 ms steps
// Lives in Voices/ and holds one "language/id fingerprint" pair per line.
constexpr const char* kCacheFile = ".voicegen-cache";
constexpr double kPeak = 0.7;         // of full scale, so joined clips sound equally loud
constexpr double kPadSeconds = 0.03;  // kept around the speech so words do not start clipped

// Filled by ParseArgs; a flag that is not given leaves its default, and an empty stamp means no
// stamp file is written.
struct Options {
  std::string espeak = "espeak-ng";
  fs::path assets, stamp;
  std::vector<fs::path> tables;
  std::string jobs;  // empty: one espeak-ng at a time per usable core, at most 8
};

// A file that cannot be opened reads as an empty string, so a first run without a cache simply
// starts with an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result is stored between runs, so it has to be the same every time, which std::hash does not
// promise. Changing a constant here makes every clip be spoken again.
uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Neither part can hold a slash, as IsSafeName rejects it, so main can split the key at the first
// one.
std::string ClipKey(const Line& l) {
  return l.language + "/" + l.id;
}

fs::path ClipPath(const fs::path& assets, const Line& l) {
  return assets / "Voices" / l.language / (l.language + "_" + l.id + ".wav");
}

// Covers the settings and the text that shape a clip. A new setting that changes the sound has to
// join this string, or unchanged lines keep their old clips.
std::string Fingerprint(const Line& l) {
  std::ostringstream s;
  s << kVariant << ' ' << kWordsPerMinute << ' ' << kPitch << ' ' << kWordGap << ' ' << kPeak << ' '
    << kPadSeconds << ' ' << l.language << ' ' << l.text;
  return std::to_string(Fnv1a(s.str()));
}

// Splitting on whitespace works because keys hold no spaces and fingerprints are plain digits.
std::map<std::string, std::string> ReadCache(const fs::path& path) {
  std::map<std::string, std::string> cache;
  std::istringstream in(ReadFile(path));
  std::string key, value;
  while (in >> key >> value) cache[key] = value;
  return cache;
}

// Runs espeak-ng without a shell, so a table's text can never become a command.
bool Speak(const Options& opt, const Line& l, const fs::path& wav, std::string& error) {
  // "--" ends the options, so a text such as "-5" is spoken and not read as a flag.
  std::vector<std::string> args = {opt.espeak,
                                   "-v",
                                   l.language + kVariant,
                                   "-s",
                                   std::to_string(kWordsPerMinute),
                                   "-p",
                                   std::to_string(kPitch),
                                   "-g",
                                   std::to_string(kWordGap),
                                   "-w",
                                   wav.string(),
                                   "--",
                                   l.text};
  // argv points into the strings of args, so args must not change until the spawn; the null
  // pointer marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself, hence strerror(e) and not
  // errno.
  if (int e = posix_spawnp(&pid, opt.espeak.c_str(), nullptr, nullptr, argv.data(), environ)) {
    error = "cannot run " + opt.espeak + ": " + std::strerror(e);
    return false;
  }
  int status = 0;
  // Waiting also reaps the child. A child ended by a signal counts as failed, and WEXITSTATUS only
  // means something once WIFEXITED holds.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = opt.espeak + " failed for \"" + l.text + "\"";
    return false;
  }
  return true;
}

// Reads little-endian; the caller makes sure four bytes are there. Going through unsigned char
// stops bytes above 127 from sign-extending: 44 AC 00 00 (hex) gives 44100.
uint32_t U32(const std::string& b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

void PutU32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Trims the silence espeak leaves around the speech and scales the peak to kPeak, so clips join
// into phrases without gaps or jumps in loudness. Mono 16-bit PCM in and out.
bool TrimAndLevel(const fs::path& from, const fs::path& to, std::string& error) {
  std::string b = ReadFile(from);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE"))
    return error = from.string() + ": not a WAV file", false;
  uint32_t rate = 0;
  int channels = 0, bits = 0;
  std::vector<int16_t> samples;
  // Walks the RIFF chunks, each a 4-byte name and a 4-byte size before its body, so extra chunks
  // are skipped wherever they stand.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    // A size that runs past the end of the file is cut to the bytes that are there.
    size_t body = at + 8, end = std::min(b.size(), body + size);
    if (!b.compare(at, 4, "fmt ") && end - body >= 16) {
      channels = static_cast<unsigned char>(b[body + 2]);
      rate = U32(b, body + 4);
      bits = static_cast<unsigned char>(b[body + 14]);
    } else if (!b.compare(at, 4, "data")) {
      samples.resize((end - body) / 2);
      std::memcpy(samples.data(), b.data() + body, samples.size() * 2);
    }
    // Chunks are padded to an even length: a body of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  if (channels != 1 || bits != 16 || rate == 0)
    return error = from.string() + ": expected mono 16-bit PCM", false;
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Also catches a missing or empty data chunk, and keeps the gain below from dividing by zero.
  if (peak == 0) return error = from.string() + ": silent", false;
  // Two percent of the peak: 20000 gives 400. A peak of 30 would give 0, which trims nothing, so
  // the threshold is at least 1.
  int threshold = std::max(1, peak / 50);
  size_t first = 0, last = samples.size();
  while (first < last && std::abs(static_cast<int>(samples[first])) < threshold) ++first;
  while (last > first && std::abs(static_cast<int>(samples[last - 1])) < threshold) --last;
  // At 22050 Hz this is 661 samples. The comparison before subtracting keeps the unsigned index
  // from wrapping below zero.
  size_t pad = static_cast<size_t>(kPadSeconds * rate);
  first = first > pad ? first - pad : 0;
  last = std::min(samples.size(), last + pad);
  // A peak of 10000 gives a gain of about 2.29, which lifts it to about 22937.
  double gain = kPeak * 32767.0 / peak;

  std::string out = "RIFF";
  uint32_t dataBytes = static_cast<uint32_t>((last - first) * 2);
  // The 36 bytes are what follows this field before the samples: 4 for "WAVE", 24 for the fmt
  // chunk and 8 for the data header.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  // Two 16-bit fields go out as one little-endian word, the first in the low half.
  PutU32(out, 1 | (1u << 16));  // PCM, mono
  PutU32(out, rate);
  PutU32(out, rate * 2);
  PutU32(out, 2 | (16u << 16));  // block align 2, 16 bits
  out += "data";
  PutU32(out, dataBytes);
  size_t fade = std::min<size_t>(rate / 200, (last - first) / 2);  // 5 ms ramps: no clicks
  for (size_t i = first; i < last; ++i) {
    // Rises from 0 at the first sample to 1 after fade samples and falls the same way at the end;
    // with a fade of 110, sample 55 is halved. The max avoids dividing by zero in very short
    // clips.
    double edge = std::min({1.0, double(i - first) / std::max<size_t>(fade, 1),
                            double(last - 1 - i) / std::max<size_t>(fade, 1)});
    long v = std::lround(samples[i] * gain * edge);
    auto s = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
    out.push_back(static_cast<char>(s & 0xFF));
    out.push_back(static_cast<char>((s >> 8) & 0xFF));
  }
  // Written beside the target and then renamed over it, so an interrupted run leaves a .part file
  // and not half a clip that main would take for a finished one.
  fs::path part = to;
  part += ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f << out;
    if (!f) return error = part.string() + ": cannot write", false;
  }
  fs::rename(part, to);
  return true;
}

bool ParseArgs(int argc, char** argv, Options& opt) {
  std::string assets, stamp;
  std::vector<std::string> tables;
  if (!toolflags::Parse("numbloom_voicegen", argc, argv,
                        {{"--assets", &assets},
                         {"--stamp", &stamp},
                         {"--espeak", &opt.espeak},
                         {"--jobs", &opt.jobs}},
                        &tables))
    return false;
  if (assets.empty() || tables.empty()) {
    std::fprintf(stderr,
                 "usage: numbloom_voicegen --assets DIR [--stamp FILE] [--espeak PROGRAM] "
                 "[--jobs N] TABLE...\n");
    return false;
  }
  opt.assets = assets;
  opt.stamp = stamp;
  opt.tables.assign(tables.begin(), tables.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) return 2;
  // Removed first, so a run that fails leaves no stamp behind.
  if (!opt.stamp.empty()) fs::remove(opt.stamp);

  std::vector<Line> lines;
  std::vector<std::string> errors;
  std::set<std::string> seen;
  for (const fs::path& table : opt.tables) {
    if (!fs::exists(table)) {
      errors.push_back(table.string() + ": missing");
      continue;
    }
    for (Line& l : voicegen::ParseTable(ReadFile(table), table.string(), errors)) {
      // Holds across all tables: id 5 next to a range {0..10} in the same language would have two
      // threads writing one file.
      if (!seen.insert(ClipKey(l)).second) {
        errors.push_back(table.string() + ": " + ClipKey(l) + " is listed twice");
        continue;
      }
      lines.push_back(std::move(l));
    }
  }
  for (const auto& e : errors) std::fprintf(stderr, "numbloom_voicegen: %s\n", e.c_str());
  // Stops before any clip is deleted or spoken, so a broken table cannot make its clips look
  // stale.
  if (!errors.empty()) return 1;

  fs::path voices = opt.assets / "Voices";
  fs::path cachePath = voices / kCacheFile;
  std::map<std::string, std::string> cache = ReadCache(cachePath);
  // Clips whose line left the tables go, so the game never speaks a stale word.
  for (const auto& [key, value] : cache) {
    if (seen.count(key)) continue;
    size_t slash = key.find('/');
    // The text stays empty because ClipPath uses only the language and id.
    Line gone{key.substr(0, slash), key.substr(slash + 1), ""};
    fs::remove(ClipPath(opt.assets, gone));
  }

  // Points into lines, which must not grow or move from here on.
  std::vector<const Line*> todo;
  for (const Line& l : lines) {
    auto it = cache.find(ClipKey(l));
    if (it == cache.end() || it->second != Fingerprint(l) || !fs::exists(ClipPath(opt.assets, l)))
      todo.push_back(&l);
  }
  std::set<std::string> languages;
  for (const Line& l : lines) languages.insert(l.language);
  // Done before the threads start, and also makes the Voices folder the cache goes into.
  for (const auto& lang : languages) fs::create_directories(voices / lang);

  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::vector<std::string> failures;
  // Each worker takes the next unclaimed index until the list runs out, so no clip is handled
  // twice; only failures needs the lock.
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      const Line& l = *todo[i];
      fs::path out = ClipPath(opt.assets, l);
      fs::path raw = out;
      raw += ".raw.wav";
      std::string error;
      bool ok = Speak(opt, l, raw, error) && TrimAndLevel(raw, out, error);
      fs::remove(raw);
      if (!ok) {
        fs::remove(out);  // never keep an old clip under a new line's fingerprint
        std::lock_guard lock(mutex);
        failures.push_back(error);
      }
    }
  };
  unsigned jobs = toolflags::Jobs(opt.jobs, opt.jobs.empty() ? 8 : 1024);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  for (const auto& e : failures) std::fprintf(stderr, "numbloom_voicegen: %s\n", e.c_str());

  {
    // Written even after failures, listing only clips that exist. Failed ones were removed, so the
    // next run speaks just those again.
    std::ofstream out(cachePath, std::ios::trunc);
    for (const Line& l : lines)
      if (fs::exists(ClipPath(opt.assets, l))) out << ClipKey(l) << ' ' << Fingerprint(l) << '\n';
  }
  if (!failures.empty()) return 1;
  std::printf("numbloom_voicegen: %zu clips, %zu spoken\n", lines.size(), todo.size());
  if (!opt.stamp.empty()) std::ofstream(opt.stamp) << "done\n";
  return 0;
}
