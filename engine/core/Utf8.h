#pragma once
#include <cstddef>
#include <string>

// Counting UTF-8 text by characters, so a text shown bit by bit never cuts an accent in half.
namespace engine {

// Byte length of the character starting at `at`; a stray or cut-off byte counts as one character.
inline size_t Utf8CharBytes(const std::string& s, size_t at) {
  auto c = static_cast<unsigned char>(s[at]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  for (size_t k = 1; k < n; ++k)
    if (at + k >= s.size() || (static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
  return n;
}

inline size_t Utf8Length(const std::string& s) {
  size_t count = 0;
  for (size_t at = 0; at < s.size(); at += Utf8CharBytes(s, at)) ++count;
  return count;
}

// Bytes taken by the first `characters` characters of `s` (all of it when it is shorter).
inline size_t Utf8Prefix(const std::string& s, size_t characters) {
  size_t at = 0;
  for (; at < s.size() && characters > 0; --characters) at += Utf8CharBytes(s, at);
  return at;
}

}  // namespace engine
