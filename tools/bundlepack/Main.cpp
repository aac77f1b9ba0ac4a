// Packs the loose PNGs of the downloadable puzzles into one content bundle: a zip with a
// manifest that maps each sprite name to its image. PNGs are stored as they are (they are
// compressed already), so the game reads a sprite without inflating anything.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float kPixelsPerUnit = 80;

bool Wanted(const std::string& stem) {
  // Gallery icons are built into the icon atlases; the bundle only carries board art.
  return stem.rfind("Completed Puzzle ", 0) == 0 || stem.rfind("Puzzle-", 0) == 0;
}

int Fail(const std::string& message) {
  std::cerr << "numbloom_bundlepack: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path from, to;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--from") from = argv[i + 1];
    if (a == "--to") to = argv[i + 1];
  }
  if (from.empty() || to.empty()) return Fail("usage: numbloom_bundlepack --from DIR --to FILE");

  std::vector<fs::path> images;
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file() && e.path().extension() == ".png" && Wanted(e.path().stem().string()))
      images.push_back(e.path());
  std::sort(images.begin(), images.end());
  if (images.empty()) return Fail("no art in " + from.string());

  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (const auto& p : images)
    sprites.push_back({{"name", p.stem().string()},
                       {"image", p.filename().string()},
                       {"pivotX", 0.5},
                       {"pivotY", 0.5},
                       {"pixelsPerUnit", kPixelsPerUnit}});
  std::string manifest = nlohmann::ordered_json{{"sprites", sprites}}.dump(1) + "\n";

  fs::create_directories(to.parent_path());
  fs::path partial = to;
  partial += ".partial";
  fs::remove(partial);
  int code = 0;
  zip_t* z = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) return Fail("cannot create " + partial.string());
  auto add = [&](const std::string& name, zip_source_t* src) {
    zip_int64_t index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (src) zip_source_free(src);
      return false;
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), 0, 0);  // reproducible bytes
    return true;
  };
  // The manifest goes first so the game finds it without a long seek.
  auto* text = static_cast<char*>(std::malloc(manifest.size()));
  std::copy(manifest.begin(), manifest.end(), text);
  if (!add("manifest.json", zip_source_buffer(z, text, manifest.size(), 1)))
    return Fail("cannot add the manifest");
  for (const auto& p : images)
    if (!add(p.filename().string(), zip_source_file(z, p.c_str(), 0, -1)))
      return Fail("cannot add " + p.string());
  if (zip_close(z) != 0) return Fail("cannot write " + partial.string());
  fs::rename(partial, to);
  std::cout << "Packed " << images.size() << " sprites into " << to << "\n";
  return 0;
}
