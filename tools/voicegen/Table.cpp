/*
 * Turns the text of a voice table into a list of clips to speak. ParseTable takes one line at a
 * time, splits it at its first two tabs, checks the language, and then either expands a number
 * range or takes the id as a plain name. A bad line adds an error and is dropped while parsing
 * goes on, so one run reports the problems of the whole table.
 */
#include "Table.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace voicegen {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 2) {
    size_t tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    parts.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  parts.push_back(line.substr(start));  // the text may hold tabs of its own
  return parts;
}

// The whole text must be a number: "12x" stops early and an empty string fails.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "{a..b}" -> a, b.
bool ParseRange(const std::string& id, int& first, int& last) {
  // Six characters is the shortest range, as in "{0..9}". An id that fails here goes on to
  // IsSafeName, which rejects the braces.
  if (id.size() < 6 || id.front() != '{' || id.back() != '}') return false;
  size_t dots = id.find("..");
  if (dots == std::string::npos) return false;
  return ParseInt(std::string_view(id).substr(1, dots - 1), first) &&
         ParseInt(std::string_view(id).substr(dots + 2, id.size() - dots - 3), last);
}

}  // namespace

bool IsSafeName(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '-' || c == '_')) return false;
  return true;
}

std::vector<Line> ParseTable(const std::string& content, const std::string& source,
                             std::vector<std::string>& errors) {
  std::vector<Line> lines;
  std::istringstream in(content);
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& why) {
    errors.push_back(source + ":" + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, raw)) {
    ++number;
    // getline leaves the carriage return of Windows line endings, which would otherwise end up in
    // the text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw.front() == '#') continue;
    std::vector<std::string> parts = SplitTabs(raw);
    if (parts.size() != 3 || parts[2].empty()) {
      fail("expected language<TAB>id<TAB>text");
      continue;
    }
    const std::string& language = parts[0];
    if (!IsSafeName(language)) {
      fail("bad language \"" + language + "\"");
      continue;
    }
    int first = 0, last = 0;
    if (ParseRange(parts[1], first, last)) {
      // Limits one line to 10001 clips, so a typing slip cannot flood the list.
      if (first > last || last - first > 10000) {
        fail("bad range " + parts[1]);
        continue;
      }
      for (int n = first; n <= last; ++n) {
        std::string text = parts[2];
        // Replaces every "{}": with n = 7, "{} and {}" becomes "7 and 7". Digits never form a new
        // "{}", so the loop ends.
        for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at))
          text.replace(at, 2, std::to_string(n));
        lines.push_back({language, std::to_string(n), text});
      }
      continue;
    }
    if (!IsSafeName(parts[1])) {
      fail("bad id \"" + parts[1] + "\"");
      continue;
    }
    lines.push_back({language, parts[1], parts[2]});
  }
  return lines;
}

}  // namespace voicegen
