/*
 * Keeps each profile's answers and play days, and derives practice sums, day reports and a CSV
 * export from them. BoardStarted stamps the session, Record files each answer under it, and
 * BoardEnded adds to the day's tally, clears the session and flushes the answers. The session
 * start is shared through the current World and ties answers to their board, so BoardStarted has
 * to come before the board's first Record. Answers live in the AnswerStore, while day tallies and
 * the practice switch live in Prefs under per-profile keys.
 */
#include "game/learning/Learning.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/Prefs.h"
#include "game/profiles/Profiles.h"
#include "game/state/SavedValues.h"

namespace QV {
namespace {
struct Session {
  int64_t current = 0;  // the board being played; 0 between boards
};
int64_t& CurrentSession() {
  return engine::World::Current().Get<Session>().current;
}
constexpr int64_t kDay = 24 * 3600;
// After the next board, a missed fact comes back this many days after the miss.
constexpr std::array<int64_t, 3> kReturnDays = {1, 3, 7};

std::string LocalDate(int64_t at) {
  return engine::Clock::FormatLocal(engine::Clock::TimePoint(std::chrono::seconds(at)))
      .substr(0, 10);
}

std::string PlayDaysKey(int32_t profileId) {
  return Profiles::StoredKey(profileId, saved::keys::kPlayDays);
}

// "2026-12-31=3/1520;2026-12-30=1/300": date, boards finished, seconds played.
std::map<std::string, Learning::Day> ReadDays(int32_t profileId) {
  std::map<std::string, Learning::Day> out;
  std::string text = engine::Prefs::Store().GetString(PlayDaysKey(profileId), "");
  size_t start = 0;
  while (start < text.size()) {
    // The last item has no semicolon, so its end is the end of the text; start then lands beyond
    // it and the loop stops.
    size_t end = std::min(text.find(';', start), text.size());
    std::string item = text.substr(start, end - start);
    char date[11] = {};
    int boards = 0, seconds = 0;
    // The width of 10 leaves room for the terminating zero in date[11]. An item that does not give
    // all three values, or has a negative one, is skipped without losing the rest.
    if (std::sscanf(item.c_str(), "%10[0-9-]=%d/%d", date, &boards, &seconds) == 3 && boards >= 0 &&
        seconds >= 0)
      out[date] = {date, boards, seconds};
    start = end + 1;
  }
  return out;
}

const char* Sign(int32_t kind) {
  // These numbers are the GameMode values that Record stores in kind.
  switch (kind) {
    case 0:
      return "+";
    case 1:
      return "-";
    case 2:
      return "x";
    case 3:
      return "/";
  }
  return "?";
}
}  // namespace

int64_t Learning::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now().time_since_epoch())
      .count();
}

void Learning::BoardStarted() {
  CurrentSession() = Now();
  Answers(Profiles::CurrentId());
}

void Learning::Record(GameMode mode, int32_t a, int32_t b, int32_t given, bool right, bool turned,
                      double seconds) {
  engine::AnswerRecord r;
  r.owner = Profiles::CurrentId();
  r.a = a;
  r.b = b;
  r.kind = static_cast<int32_t>(mode);
  r.given = given;
  r.right = right;
  r.turned = turned;
  // Adding 0.5 rounds to the nearest millisecond: 1.2346 s becomes 1235. The one-hour cap keeps
  // the value at 3,600,000, well inside 32 bits.
  r.millis = static_cast<int32_t>(std::clamp(seconds, 0.0, 3600.0) * 1000 + 0.5);
  r.at = Now();
  // An answer given outside a board uses its own time as the session.
  r.session = CurrentSession() ? CurrentSession() : r.at;
  engine::AnswerStore::Current().Add(r);
}

void Learning::BoardEnded(bool finished, double seconds) {
  int32_t id = Profiles::CurrentId();
  int64_t now = Now();
  auto days = ReadDays(id);
  Day& today = days[LocalDate(now)];
  today.date = LocalDate(now);
  // The sum is made in 64 bits and then clamped, so a full counter cannot overflow. Time is added
  // below for unfinished boards too.
  if (finished) today.boards = saved::Clamp(int64_t{today.boards} + 1);
  today.seconds = saved::Clamp(today.seconds + static_cast<int64_t>(std::max(0.0, seconds)));
  // Only the days a report shows are kept.
  std::string earliest = LocalDate(now - (kReportDays - 1) * kDay);
  std::string text;
  // Walks from the newest day back and stops at the first one that is too old. This relies on
  // year-first dates, whose text order is also their time order.
  for (auto it = days.rbegin(); it != days.rend(); ++it) {
    if (it->first < earliest) break;
    if (!text.empty()) text += ';';
    text += it->first + "=" + std::to_string(it->second.boards) + "/" +
            std::to_string(it->second.seconds);
  }
  engine::Prefs::Store().SetString(PlayDaysKey(id), text);
  // From here until the next BoardStarted, Record falls back to the answer's own time.
  CurrentSession() = 0;
  Flush();
}

bool Learning::Flush() {
  return engine::AnswerStore::Current().Flush();
}

const std::vector<engine::AnswerRecord>& Learning::Answers(int32_t profileId) {
  return engine::AnswerStore::Current().Of(profileId);
}

bool Learning::PracticeMissed(int32_t profileId) {
  return engine::Prefs::Store().GetInt(Profiles::StoredKey(profileId, saved::keys::kPracticeMissed),
                                       0) != 0;
}

void Learning::SetPracticeMissed(int32_t profileId, bool on) {
  std::string key = Profiles::StoredKey(profileId, saved::keys::kPracticeMissed);
  if (on)
    engine::Prefs::Store().SetInt(key, saved::kSetFlag);
  else
    engine::Prefs::Store().DeleteKey(key);
}

std::vector<learning::Sum> Learning::DueForPractice(int32_t profileId, GameMode mode, int64_t now,
                                                    size_t max) {
  struct Due {
    learning::Sum sum;
    int64_t since;  // when it became due
  };
  std::vector<Due> due;
  for (const auto& [key, f] : learning::Summarize(Answers(profileId), mode)) {
    // A secure fact needs no practice, and one without a miss has no date to count from.
    if (f.status == learning::FactStatus::kSecure || f.lastMiss == 0) continue;
    // Due at the miss (the next board) and then at each return day, until a board that began
    // after that moment has shown it.
    std::optional<int64_t> since;
    // A session is stamped when its board starts, so the board of the miss itself has a stamp no
    // later than the miss and does not count as a repeat.
    if (f.lastSession <= f.lastMiss) since = f.lastMiss;
    for (int64_t d : kReturnDays) {
      int64_t at = f.lastMiss + d * kDay;
      // The latest return day reached replaces an earlier one. A fact missed on Monday at noon and
      // shown an hour later is due again on Tuesday at noon; if no board shows it by Thursday
      // noon, it counts as due since Thursday.
      if (at <= now && f.lastSession < at) since = at;
    }
    if (since) due.push_back({f.sum, *since});
  }
  // Longest due first; facts due since the same second keep the (a, b) order of the summary map.
  std::stable_sort(due.begin(), due.end(),
                   [](const Due& x, const Due& y) { return x.since < y.since; });
  std::vector<learning::Sum> out;
  for (const Due& d : due) {
    if (out.size() >= max) break;
    // Keeps the answers different: once 2 + 3 is chosen, 1 + 4 is passed over, as both make 5. The
    // fact that has been due longer wins.
    bool clash = std::any_of(out.begin(), out.end(),
                             [&](const learning::Sum& s) { return s.result == d.sum.result; });
    if (!clash) out.push_back(d.sum);
  }
  return out;
}

std::vector<Learning::Day> Learning::PlayDays(int32_t profileId, int64_t now, int days) {
  auto stored = ReadDays(profileId);
  std::vector<Day> out;
  // Runs from the oldest day to today, so 3 days give the day before yesterday, yesterday and
  // today. Days without play are filled in with zeros, and the result has `days` entries.
  for (int i = days - 1; i >= 0; --i) {
    std::string date = LocalDate(now - i * kDay);
    auto it = stored.find(date);
    out.push_back(it != stored.end() ? it->second : Day{date, 0, 0});
  }
  return out;
}

std::string Learning::CsvText(int32_t profileId) {
  std::string avatar;
  for (const auto& p : Profiles::List())
    if (p.id == profileId) avatar = p.avatar;
  std::string out = "picture,a,operation,b,answer,right,turned,seconds,at\n";
  // A row holds at most 159 characters, so a new or longer column needs a larger buffer.
  char line[160];
  for (const auto& r : Answers(profileId)) {
    std::string at =
        engine::Clock::FormatLocal(engine::Clock::TimePoint(std::chrono::seconds(r.at)));
    std::snprintf(line, sizeof line, "%s,%d,%s,%d,%d,%s,%s,%.3f,%s\n", avatar.c_str(), r.a,
                  Sign(r.kind), r.b, r.given, r.right ? "yes" : "no", r.turned ? "yes" : "no",
                  r.millis / 1000.0, at.c_str());
    out += line;
  }
  return out;
}

std::optional<std::filesystem::path> Learning::ExportCsv(int32_t profileId) {
  Flush();
  std::string avatar = "child";
  for (const auto& p : Profiles::List())
    if (p.id == profileId) avatar = p.avatar;
  // The picture names the file, so a second export for the same picture replaces the first; an id
  // that is not in the list writes to answers-child.csv.
  auto path = engine::PersistentDataPath() / ("answers-" + avatar + ".csv");
  if (!engine::WriteFileAtomic(path, CsvText(profileId))) return std::nullopt;
  engine::Log("Learning: answers exported to " + path.string());
  return path;
}

}  // namespace QV
