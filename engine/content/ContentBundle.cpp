/*
 * Validates a zip of sprites up front and then decodes its pictures on demand. Both ways of
 * opening meet in Open, which checks the entry names, sizes, manifest and image headers before a
 * bundle is handed out, so a sprite lookup works from rectangles already checked. Lookups go
 * through two caches, decoded sprites and the textures they share, and fall back to reading the
 * still open archive. Release and UnloadAll empty those caches but keep the sprite table, so a
 * later lookup decodes again.
 */
#include "engine/content/ContentBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/TextureLoader.h"

namespace engine {
namespace {

constexpr uint64_t kMaxManifestBytes = 16ull * 1024 * 1024;

// The text belongs to the error object, so it is copied out before zip_error_fini.
std::string ZipError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// A missing optional key succeeds and leaves `out` at its default; a value that is not a number
// fails without throwing.
bool ReadFloat(const nlohmann::json& j, const char* key, float& out, bool required) {
  auto it = j.find(key);
  if (it == j.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

bool ContentBundle::IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    // A trailing "/" marks a folder entry; any other empty part, "." or ".." is refused.
    bool last = end == name.size();
    // "a/" passes because its empty part starts at the end of the name, while "a//b" is refused at
    // the empty part in the middle.
    if ((part.empty() && !(last && start == name.size())) || part == "." || part == "..")
      return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<ContentBundle> ContentBundle::OpenFromMemory(
    std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
  if (!bytes || bytes->empty()) {
    error = "empty bundle";
    return nullptr;
  }
  if (bytes->size() > kMaxBytes) {
    error = "bundle larger than 256 MiB";
    return nullptr;
  }
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 keeps libzip from taking ownership of the buffer, and the archive reads from it without
  // a copy, so bytes_ must hold it for as long as the archive is open.
  zip_source_t* src = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &zerr);
  zip_t* archive = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
  if (!archive) {
    error = std::string("not a bundle: ") + zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    if (src) zip_source_free(src);
    return nullptr;
  }
  zip_error_fini(&zerr);
  auto bundle = Open(archive, error);
  if (bundle) bundle->bytes_ = std::move(bytes);
  return bundle;
}

std::unique_ptr<ContentBundle> ContentBundle::OpenFile(const std::filesystem::path& file,
                                                       std::string& error) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string();
    return nullptr;
  }
  if (size > kMaxBytes) {
    error = "bundle larger than 256 MiB";
    return nullptr;
  }
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    error = "not a bundle: " + ZipError(code);
    return nullptr;
  }
  return Open(archive, error);
}

std::unique_ptr<ContentBundle> ContentBundle::Open(zip* archive, std::string& error) {
  std::unique_ptr<ContentBundle> b(new ContentBundle());
  b->archive_ = archive;  // closed by the destructor on every path from here
  zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || count > kMaxEntries) {
    error = "bundle has more than 10000 entries";
    return nullptr;
  }
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME)) {
      error = "unreadable entry";
      return nullptr;
    }
    if (!IsSafeEntryName(st.name)) {
      error = std::string("entry path leaves the bundle: ") + st.name;
      return nullptr;
    }
    // An entry without a declared size adds nothing here; ReadEntry refuses it if it is ever read.
    total += (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    if (total > kMaxBytes) {
      error = "bundle unpacks to more than 256 MiB";
      return nullptr;
    }
  }
  std::vector<uint8_t> text;
  if (!b->ReadEntry(kManifestName, text, kMaxManifestBytes, error)) return nullptr;
  // The last argument turns exceptions off: broken text gives a discarded value, which fails the
  // is_object test below.
  auto manifest = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].is_array()) {
    error = "manifest is not a sprite list";
    return nullptr;
  }
  // Each image's header is read once, however many sprites are cut from it.
  std::map<std::string, std::pair<int, int>> sizes;
  for (const auto& s : manifest["sprites"]) {
    Entry e;
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("image") ||
        !s["image"].is_string() || !ReadFloat(s, "x", e.x, false) ||
        !ReadFloat(s, "y", e.y, false) || !ReadFloat(s, "w", e.w, false) ||
        !ReadFloat(s, "h", e.h, false) || !ReadFloat(s, "pivotX", e.pivotX, false) ||
        !ReadFloat(s, "pivotY", e.pivotY, false) ||
        !ReadFloat(s, "pixelsPerUnit", e.pixelsPerUnit, false) || e.pixelsPerUnit <= 0) {
      error = "manifest entry is malformed";
      return nullptr;
    }
    e.image = s["image"].get<std::string>();
    if (!IsSafeEntryName(e.image) || zip_name_locate(archive, e.image.c_str(), 0) < 0) {
      error = "manifest names a missing image: " + e.image;
      return nullptr;
    }
    auto it = sizes.find(e.image);
    if (it == sizes.end()) {
      std::vector<uint8_t> head;
      int w = 0, h = 0;
      if (!b->ReadEntry(e.image, head, TextureLoader::kImageHeadBytes, error) ||
          !TextureLoader::ReadImageSize(head, w, h, error)) {
        error = e.image + ": " + error;
        return nullptr;
      }
      if (w > kMaxImageSide || h > kMaxImageSide) {
        error = e.image + ": image larger than 4096x4096";
        return nullptr;
      }
      it = sizes.emplace(e.image, std::make_pair(w, h)).first;
    }
    auto [w, h] = it->second;
    // No rectangle: the whole image.
    if (e.w <= 0 || e.h <= 0) {
      e.x = e.y = 0;
      e.w = static_cast<float>(w);
      e.h = static_cast<float>(h);
    }
    // For a 64 pixel wide image, x 40 with w 32 ends at 72 and is refused.
    if (e.x < 0 || e.y < 0 || e.x + e.w > w || e.y + e.h > h) {
      error = "sprite rectangle outside its image: " + s["name"].get<std::string>();
      return nullptr;
    }
    // Of two sprites with the same name the later one wins.
    b->entries_[s["name"].get<std::string>()] = std::move(e);
  }
  return b;
}

ContentBundle::~ContentBundle() {
  sprites_.clear();
  images_.clear();
  // Discarding closes without writing anything back. bytes_ is a member, so it is freed only after
  // this body has closed the archive that reads from it.
  if (archive_) zip_discard(archive_);
}

bool ContentBundle::ReadEntry(const std::string& name, std::vector<uint8_t>& out, uint64_t limit,
                              std::string& error) const {
  zip_stat_t st;
  if (zip_stat(archive_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = "no entry " + name;
    return false;
  }
  // An entry longer than the limit yields its first `limit` bytes and still succeeds, which is how
  // Open reads just an image's header.
  uint64_t want = std::min<uint64_t>(st.size, limit);
  zip_file_t* f = zip_fopen(archive_, name.c_str(), 0);
  if (!f) {
    error = "cannot open entry " + name;
    return false;
  }
  out.resize(want);
  zip_int64_t got = want ? zip_fread(f, out.data(), want) : 0;
  zip_fclose(f);
  if (got < 0 || static_cast<uint64_t>(got) != want) {
    error = "entry " + name + " is damaged";
    return false;
  }
  return true;
}

SpritePtr ContentBundle::LoadSprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  auto entry = entries_.find(name);
  if (entry == entries_.end()) return nullptr;
  const Entry& e = entry->second;
  // This creates an empty slot when the image is not cached, so each failure below erases it
  // again. Failures are not remembered: the next lookup tries and logs again.
  auto& texture = images_[e.image];
  if (!texture) {
    auto png = std::make_shared<std::vector<uint8_t>>();
    std::string error;
    if (!ReadEntry(e.image, *png, kMaxBytes, error) ||
        !(texture = TextureLoader::LoadFromMemory(png, "bundle:" + e.image, error))) {
      images_.erase(e.image);
      Log("Bundle sprite \"" + name + "\" not loaded: " + error);
      return nullptr;
    }
    // Open only saw the size in the header, so the decoded one is checked too.
    if (texture->width > kMaxImageSide || texture->height > kMaxImageSide) {
      images_.erase(e.image);
      Log("Bundle sprite \"" + name + "\" not loaded: image too large");
      return nullptr;
    }
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  sprite->rect = {e.x, e.y, e.w, e.h};
  sprite->pivot = {e.pivotX, e.pivotY};
  sprite->pixelsPerUnit = e.pixelsPerUnit;
  sprites_[name] = sprite;
  return sprite;
}

void ContentBundle::Release(const std::string& name) {
  auto entry = entries_.find(name);
  if (entry == entries_.end() || !sprites_.erase(name)) return;
  // With "a" and "b" cut from one image, releasing "a" keeps the texture because "b" is still
  // cached; releasing "b" then drops it. Sprites already handed out keep their own reference to
  // it.
  for (const auto& [other, sprite] : sprites_)
    if (entries_.find(other)->second.image == entry->second.image) return;
  images_.erase(entry->second.image);
}

void ContentBundle::UnloadAll() {
  sprites_.clear();
  images_.clear();
}

}  // namespace engine
