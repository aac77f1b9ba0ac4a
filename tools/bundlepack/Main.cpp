// Packs the loose PNGs of the downloadable puzzles into one content bundle: a zip with a
// manifest that maps each sprite name to its image. Each PNG is re-encoded without row filters
// (flat cartoon art stays as small, and decodes about three times faster), then stored in the
// zip as it is, so the game reads a sprite without inflating the archive.
#include <png.h>
#include <zip.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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

// The same pixels as a PNG without row filters; empty when the file cannot be read.
std::string Reencode(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return "";
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return "";
  std::string out;
  png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = w ? png_create_info_struct(w) : nullptr;
  if (!info || setjmp(png_jmpbuf(w))) {
    png_destroy_write_struct(&w, &info);
    return "";
  }
  png_set_write_fn(
      w, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      nullptr);
  png_set_IHDR(w, info, image.width, image.height, 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(w, 0, PNG_FILTER_NONE);
  png_set_compression_level(w, 6);
  png_write_info(w, info);
  size_t stride = PNG_IMAGE_ROW_STRIDE(image);
  for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(w, pixels.data() + y * stride);
  png_write_end(w, nullptr);
  png_destroy_write_struct(&w, &info);
  return out;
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
  for (const auto& p : images) {
    std::string png = Reencode(p);
    if (png.empty()) return Fail("cannot read " + p.string());
    auto* bytes = static_cast<char*>(std::malloc(png.size()));
    std::copy(png.begin(), png.end(), bytes);
    if (!add(p.filename().string(), zip_source_buffer(z, bytes, png.size(), 1)))
      return Fail("cannot add " + p.string());
  }
  if (zip_close(z) != 0) return Fail("cannot write " + partial.string());
  fs::rename(partial, to);
  std::cout << "Packed " << images.size() << " sprites into " << to << "\n";
  return 0;
}
