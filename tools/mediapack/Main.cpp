// Makes the installed copy of the generated assets small: pictures become lossy WebP with alpha
// (kept as PNG where WebP would be larger or look different), voices mono Ogg Opus at a speech
// rate, music Ogg Vorbis, and the downloadable bundle's pictures WebP too. Short effects stay WAV
// so they start at once; fonts are left out because the package depends on the system's copies.
// Files already converted from an unchanged source are kept, so a rebuild only redoes what changed.
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../common/Likeness.h"
#include "../common/ToolFlags.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Qualities tried in turn until the picture looks the same as its PNG (Likeness.h); a picture
// that needs more (small icons full of fine lines) stays PNG.
constexpr float kWebpQualities[] = {75, 90};
// The bar the asset test holds every picture to (SDL_image decodes with the same libwebp).
constexpr double kLikenessWanted = likeness::kLooksTheSame;
constexpr const char* kVoiceBitrate = "16";  // kbit/s, mono: clear speech for a child's ear
constexpr const char* kMusicQuality = "2";   // Vorbis quality, about 96 kbit/s

struct Options {
  fs::path from, to, stamp;
  std::string opusenc = "opusenc", oggenc = "oggenc", jobs;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteWhole(const fs::path& to, const std::string& bytes) {
  fs::create_directories(to.parent_path());
  fs::path part = to;
  part += ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(part, to, ec);
  return !ec;
}

// Whether `out` was made from `in` as it is now.
bool UpToDate(const fs::path& in, const fs::path& out) {
  std::error_code ec;
  auto outTime = fs::last_write_time(out, ec);
  return !ec && outTime >= fs::last_write_time(in, ec) && !ec;
}

std::string EncodeWebp(const likeness::Rgba& image, float quality) {
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return "";
  config.quality = quality;
  config.alpha_quality = 100;
  config.method = 4;
  config.use_sharp_yuv = 1;  // keeps thin coloured outlines from bleeding
  picture.use_argb = 1;
  picture.width = image.w;
  picture.height = image.h;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  // An opaque picture gets no alpha plane: the encoder drops one that is all 255.
  std::string out;
  if (WebPPictureImportRGBA(&picture, image.px.data(), image.w * 4) &&
      WebPEncode(&config, &picture))
    out.assign(reinterpret_cast<const char*>(writer.mem), writer.size);
  WebPPictureFree(&picture);
  WebPMemoryWriterClear(&writer);
  return out;
}

likeness::Rgba DecodeWebp(const std::string& bytes) {
  likeness::Rgba out;
  uint8_t* px =
      WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out.w, &out.h);
  if (px) out.px.assign(px, px + static_cast<size_t>(out.w) * out.h * 4);
  WebPFree(px);
  return out;
}

// The picture as WebP when that is smaller than its PNG and looks the same; empty to keep the PNG.
std::string WebpIfSmaller(const std::string& pngBytes, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, pngBytes.data(), pngBytes.size())) {
    error = "not a readable PNG";
    return "";
  }
  image.format = PNG_FORMAT_RGBA;
  likeness::Rgba original{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  original.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, original.px.data(), 0, nullptr)) {
    error = "not a readable PNG";
    return "";
  }
  for (float quality : kWebpQualities) {
    std::string webp = EncodeWebp(original, quality);
    if (webp.empty()) {
      error = "WebP encoding failed";
      return "";
    }
    if (webp.size() >= pngBytes.size()) return "";
    if (likeness::Likeness(original, DecodeWebp(webp)) >= kLikenessWanted) return webp;
  }
  return "";
}

// The gallery icons are drawn one by one and then gathered into numbered sheets; the game only
// reads the sheets.
bool IsSheetPart(const fs::path& rel) {
  std::string folder = rel.parent_path().string(), name = rel.filename().string();
  return (folder == "Puzzle Icons" || folder == "Daily Bonus Puzzle Icons") &&
         name.rfind("Puzzle Icon ", 0) == 0;
}

// Runs an encoder without a shell: file names never become commands.
bool Run(std::vector<std::string> args, std::string& error) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (int e = posix_spawnp(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ)) {
    error = "cannot run " + args[0] + ": " + std::strerror(e);
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = args[0] + " failed";
    return false;
  }
  return true;
}

// Removes the asset just written to `out` under its other extension, so a picture that changed
// format between builds is never found twice.
void Replace(const fs::path& out, const fs::path& other) {
  std::error_code ec;
  if (other != out) fs::remove(other, ec);
}

class Packer {
 public:
  explicit Packer(Options opt) : opt_(std::move(opt)) {}

  bool Run(const std::vector<fs::path>& rels) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    unsigned jobs = toolflags::Jobs(opt_.jobs, 8);
    for (unsigned i = 0; i < jobs; ++i)
      workers.emplace_back([&] {
        for (size_t k; (k = next++) < rels.size();) One(rels[k]);
      });
    for (auto& w : workers) w.join();
    return failures_.empty();
  }

  // Sheets name their image file: point them at the WebP once the pictures are done.
  bool RewriteSheets(const std::vector<fs::path>& jsons) {
    for (const auto& rel : jsons) {
      fs::path in = opt_.from / rel, out = opt_.to / rel;
      std::string text = ReadFile(in);
      auto j = nlohmann::ordered_json::parse(text, nullptr, false);
      if (!j.is_discarded() && j.is_object() && j.contains("image") && j["image"].is_string()) {
        fs::path image = in.parent_path() / j["image"].get<std::string>();
        fs::path webp = opt_.to / rel.parent_path() / image.filename();
        webp.replace_extension(".webp");
        if (image.extension() == ".png" && fs::exists(webp)) {
          j["image"] = webp.filename().string();
          text = j.dump(2) + "\n";
        }
      }
      if (ReadFile(out) != text && !WriteWhole(out, text)) Fail(rel, "cannot write");
    }
    return failures_.empty();
  }

  void Report() const {
    for (const auto& f : failures_) std::fprintf(stderr, "numbloom_mediapack: %s\n", f.c_str());
  }

 private:
  void Fail(const fs::path& rel, const std::string& why) {
    std::lock_guard lock(mutex_);
    failures_.push_back(rel.string() + ": " + why);
  }

  void One(const fs::path& rel) {
    fs::path in = opt_.from / rel;
    std::string top = rel.begin()->string();
    std::string ext = rel.extension().string();
    fs::path out = opt_.to / rel;
    std::string error;
    if (ext == ".png") {
      fs::path webp = fs::path(out).replace_extension(".webp");
      if (UpToDate(in, webp) || UpToDate(in, out)) return;
      std::string png = ReadFile(in);
      std::string small = WebpIfSmaller(png, error);
      if (!error.empty()) return Fail(rel, error);
      bool asWebp = !small.empty();
      if (!WriteWhole(asWebp ? webp : out, asWebp ? small : png)) return Fail(rel, "cannot write");
      Replace(asWebp ? webp : out, asWebp ? out : webp);
    } else if (ext == ".wav" && (top == "Voices" || top == "Music")) {
      bool voice = top == "Voices";
      out.replace_extension(voice ? ".opus" : ".ogg");
      if (UpToDate(in, out)) return;
      fs::create_directories(out.parent_path());
      fs::path part = out;
      part += ".part";
      std::vector<std::string> args =
          voice ? std::vector<std::string>{opt_.opusenc,  "--quiet",   "--bitrate",
                                           kVoiceBitrate, in.string(), part.string()}
                : std::vector<std::string>{opt_.oggenc, "-Q",          "-q",       kMusicQuality,
                                           "-o",        part.string(), in.string()};
      if (!::Run(args, error)) return Fail(rel, error);
      std::error_code ec;
      fs::rename(part, out, ec);
      if (ec) Fail(rel, "cannot write");
    } else if (ext == ".zip") {
      if (UpToDate(in, out)) return;
      if (!Rebundle(in, out, error)) Fail(rel, error);
    } else {
      if (UpToDate(in, out)) return;
      std::error_code ec;
      fs::create_directories(out.parent_path(), ec);
      fs::copy_file(in, out, fs::copy_options::overwrite_existing, ec);
      if (ec) Fail(rel, ec.message());
    }
  }

  // The bundle again with WebP pictures; its manifest names the new entries. Entries stay
  // stored (not deflated) so the game reads a sprite without inflating the archive.
  static bool Rebundle(const fs::path& in, const fs::path& out, std::string& error) {
    int code = 0;
    zip_t* src = zip_open(in.c_str(), ZIP_RDONLY, &code);
    if (!src) return error = "cannot open the bundle", false;
    auto read = [&](zip_uint64_t i) {
      std::string bytes;
      zip_stat_t st;
      zip_file_t* f = zip_stat_index(src, i, 0, &st) == 0 ? zip_fopen_index(src, i, 0) : nullptr;
      if (!f) return bytes;
      bytes.resize(st.size);
      if (zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) bytes.clear();
      zip_fclose(f);
      return bytes;
    };
    std::vector<std::pair<std::string, std::string>> entries;  // name, bytes
    std::set<std::string> converted;
    std::string manifest;
    zip_int64_t count = zip_get_num_entries(src, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      std::string name = zip_get_name(src, static_cast<zip_uint64_t>(i), 0);
      std::string bytes = read(static_cast<zip_uint64_t>(i));
      if (name == "manifest.json") {
        manifest = bytes;
        continue;
      }
      if (fs::path(name).extension() == ".png") {
        std::string small = WebpIfSmaller(bytes, error);
        if (!error.empty()) return zip_discard(src), error = name + ": " + error, false;
        if (!small.empty()) {
          converted.insert(name);
          name = fs::path(name).replace_extension(".webp").string();
          bytes = std::move(small);
        }
      }
      entries.emplace_back(name, std::move(bytes));
    }
    zip_discard(src);
    auto j = nlohmann::ordered_json::parse(manifest, nullptr, false);
    if (j.is_discarded() || !j.contains("sprites")) return error = "no manifest", false;
    for (auto& s : j["sprites"])
      if (s.contains("image") && converted.count(s["image"].get<std::string>()))
        s["image"] = fs::path(s["image"].get<std::string>()).replace_extension(".webp").string();
    entries.insert(entries.begin(), {"manifest.json", j.dump(1) + "\n"});

    fs::create_directories(out.parent_path());
    fs::path part = out;
    part += ".part";
    fs::remove(part);
    zip_t* z = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return error = "cannot create " + part.string(), false;
    for (auto& [name, bytes] : entries) {
      auto* copy = static_cast<char*>(std::malloc(bytes.size() ? bytes.size() : 1));
      std::memcpy(copy, bytes.data(), bytes.size());
      zip_source_t* source = zip_source_buffer(z, copy, bytes.size(), 1);
      zip_int64_t index = source ? zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
      if (index < 0) {
        if (source) zip_source_free(source);
        zip_discard(z);
        return error = "cannot add " + name, false;
      }
      zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), 0, 0);  // reproducible bytes
    }
    if (zip_close(z) != 0) return error = "cannot write " + part.string(), false;
    fs::rename(part, out);
    return true;
  }

  Options opt_;
  std::mutex mutex_;
  std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string from, to, stamp;
  if (!toolflags::Parse("numbloom_mediapack", argc, argv,
                        {{"--from", &from},
                         {"--to", &to},
                         {"--stamp", &stamp},
                         {"--opusenc", &opt.opusenc},
                         {"--oggenc", &opt.oggenc},
                         {"--jobs", &opt.jobs}}) ||
      from.empty() || to.empty()) {
    std::fprintf(stderr,
                 "usage: numbloom_mediapack --from ASSETS --to COMPACT [--stamp FILE] "
                 "[--opusenc PATH] [--oggenc PATH] [--jobs N]\n");
    return 2;
  }
  opt.from = from;
  opt.to = to;
  std::vector<fs::path> files, sheets;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(opt.from, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    fs::path rel = fs::relative(it->path(), opt.from);
    std::string name = rel.filename().string();
    // Fonts come from the system and the icon goes to the desktop's icon folder (the game never
    // reads it); the loose gallery icons live in the icon sheets the game reads; caches and
    // half-written files are the generators' own.
    if (*rel.begin() == "fonts" || rel == fs::path("UI/App Icon.png") || IsSheetPart(rel) ||
        name.front() == '.' || rel.extension() == ".part")
      continue;
    (rel.extension() == ".json" ? sheets : files).push_back(rel);
  }
  if (ec) {
    std::fprintf(stderr, "numbloom_mediapack: cannot read %s\n", from.c_str());
    return 1;
  }
  // Outputs are kept while their source is unchanged; different settings redo them all.
  std::string settings = "webp";
  for (float q : kWebpQualities) settings += " " + std::to_string(q);
  settings += " likeness " + std::to_string(kLikenessWanted) + " opus " + kVoiceBitrate +
              " vorbis " + kMusicQuality + "\n";
  fs::path settingsFile = opt.to / ".mediapack-settings";
  if (ReadFile(settingsFile) != settings) {
    fs::remove_all(opt.to, ec);
    if (!WriteWhole(settingsFile, settings)) {
      std::fprintf(stderr, "numbloom_mediapack: cannot write %s\n", to.c_str());
      return 1;
    }
  }
  Packer packer(opt);
  if (!packer.Run(files) || !packer.RewriteSheets(sheets)) {
    packer.Report();
    return 1;
  }
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << files.size() + sheets.size() << "\n";
  std::printf("Compact assets: %zu files in %s\n", files.size() + sheets.size(), to.c_str());
  return 0;
}
