#pragma once
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Files.h"

namespace testsupport {

// A PNG of that size as far as a header reader can tell: the signature and an IHDR chunk.
inline std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

// A zip in memory from (name, bytes) pairs, in order.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_source_keep(src);
  zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  for (const auto& [name, bytes] : entries) {
    // libzip does not free an empty buffer it was handed, so an empty entry gets none.
    void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    zip_file_add(z, name.c_str(), zip_source_buffer(z, copy, bytes.size(), copy != nullptr),
                 ZIP_FL_OVERWRITE);
  }
  zip_close(z);
  zip_source_open(src);
  zip_source_seek(src, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(src);
  zip_source_seek(src, 0, SEEK_SET);
  std::string out(static_cast<size_t>(size), '\0');
  zip_source_read(src, out.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(src);
  zip_source_free(src);
  zip_error_fini(&err);
  return out;
}

// A small valid bundle: each sprite name gets its own image of that size.
inline std::string MakeBundle(const std::vector<std::string>& spriteNames, int size = 64) {
  std::string manifest = "{\"sprites\": [";
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < spriteNames.size(); ++i) {
    manifest += (i ? "," : "") + std::string("{\"name\": \"") + spriteNames[i] +
                "\", \"image\": \"" + spriteNames[i] + ".png\", \"pivotX\": 0.5, \"pivotY\": 0.25}";
    entries.push_back({spriteNames[i] + ".png", PngHeader(size, size)});
  }
  entries.insert(entries.begin(), {"manifest.json", manifest + "]}"});
  return MakeZip(entries);
}

inline std::shared_ptr<const std::vector<uint8_t>> Bytes(const std::string& s) {
  return std::make_shared<const std::vector<uint8_t>>(s.begin(), s.end());
}

}  // namespace testsupport
