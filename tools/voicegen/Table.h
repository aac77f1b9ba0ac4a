#pragma once
#include <string>
#include <vector>

namespace voicegen {

// One clip to speak: written to Voices/<language>/<language>_<id>.wav.
struct Line {
  std::string language;  // voice code: en, es, fr, de, pt
  std::string id;
  std::string text;
};

// Parses a voice table: one "language<TAB>id<TAB>text" line per clip; blank lines and lines
// starting with '#' are skipped. An id "{a..b}" stands for every number a..b, and "{}" in its text
// for that number, so "en\t{0..200}\t{}" speaks the numbers 0 to 200. Malformed lines are
// reported in `errors` (with the source name and line number) and left out.
std::vector<Line> ParseTable(const std::string& content, const std::string& source,
                             std::vector<std::string>& errors);

// Ids and languages become file names: letters, digits, '-' and '_' only.
bool IsSafeName(const std::string& s);

}  // namespace voicegen
