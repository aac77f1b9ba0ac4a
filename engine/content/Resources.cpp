#include "engine/content/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/TextureLoader.h"

#ifdef __EMSCRIPTEN__
extern "C" char* nb_page_address(const char* relative);  // malloc'd
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

// lastUse is a useClock value, set on loading and again whenever TrimUnused finds the texture in
// use. A cache hit does not change it.
struct CachedTexture {
  std::shared_ptr<Texture> texture;
  uint64_t lastUse = 0;
};

struct SheetLayout {
  fs::path imageFile;
  std::vector<Sprite> entries;  // without their texture
  bool badEntry = false;        // the entry after the last one above is malformed
};

struct Store {
  fs::path root = "assets";
  bool webpFirst = false;  // the root has shown it carries WebPs instead of PNGs
  std::map<std::string, CachedTexture> textures;  // by file
  uint64_t useClock = 0;
  std::map<std::string, SpritePtr> sprites;
  std::map<std::string, std::vector<SpritePtr>> sheets;
  // What a sheet's list says, without its picture: a board lets go of its sheet when it ends, and
  // the next board with that puzzle need not read the list again.
  std::map<std::string, SheetLayout> layouts;
  std::map<std::string, AudioClipPtr> clips;
  // Keys carry a "sprite:", "sheet:" or "clip:" prefix, so one path can fail separately as each
  // kind.
  std::set<std::string> missing;  // logged once; ClearCache forgets them
  std::map<std::string, Resources::Template> templates;
};
Store& S() {
  return World::Current().Get<Store>();
}

constexpr int kPlaceholderSize = 128;

// Logs a failure once per asset path so a per-frame lookup does not flood the log.
void LogMissing(const std::string& key, const std::string& line) {
  if (S().missing.insert(key).second) Log(line);
}

// A file's cache key: its normal form. Paths built from the asset root and a resource name are
// normal already, and normalising costs more than the lookup it serves.
std::string NormalKey(const fs::path& file) {
  const std::string& text = file.native();
  bool plain = !text.empty() && text.find("//") == std::string::npos;
  for (size_t at = 0; plain && at < text.size();) {
    size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    std::string_view part(text.data() + at, end - at);
    if (part == "." || part == ".." || (part.empty() && at != 0)) plain = false;
    at = end + 1;
  }
  if (plain && text.back() != '/') return text;
  return file.lexically_normal().string();
}

std::shared_ptr<Texture> LoadTexture(const fs::path& file, std::string& error) {
  auto& s = S();
  std::string key = NormalKey(file);
  if (auto it = s.textures.find(key); it != s.textures.end()) return it->second.texture;
  auto tex = TextureLoader::Load(file, error);
  if (tex) s.textures[key] = {tex, ++s.useClock};
  return tex;
}

// Four bytes per decoded pixel, so 1024x1024 counts as 4 MiB. The casts come first so that the
// product is not computed in int.
size_t Bytes(const Texture& t) {
  return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}

// Forgets a texture and every cached sprite cut from it.
void DropTexture(const Texture* texture) {
  // The pointer is only compared, never followed, so it may already be dangling. Sprites held
  // elsewhere keep their texture alive; only the cache forgets it.
  auto& s = S();
  std::erase_if(s.textures, [&](const auto& e) { return e.second.texture.get() == texture; });
  std::erase_if(s.sprites, [&](const auto& e) { return e.second->texture.get() == texture; });
  // The first sprite is enough to judge by, since LoadAllSprites gives a whole sheet the same
  // texture.
  std::erase_if(s.sheets, [&](const auto& e) {
    return !e.second.empty() && e.second.front()->texture.get() == texture;
  });
}

// nlohmann throws on type mismatches; read optional numbers leniently instead.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out) {
  // An absent key counts as success and leaves `out` alone, so callers set their default
  // beforehand.
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// Negative sides become 0. Values before a bad one are already written when this fails, so callers
// must not keep the result.
bool ReadBorder(const nlohmann::json& j, float border[4]) {
  auto it = j.find("border");
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (!(*it)[i].is_number()) return false;
    border[i] = std::max(0.0f, (*it)[i].get<float>());
  }
  return true;
}

std::optional<nlohmann::json> ReadJson(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  // Read whole first: the parser is several times slower fed a character at a time by a stream.
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  return j;
}

// The picture of a resource path: the PNG the art tools draw, else the WebP the installed game
// carries instead.
// Nullopt when there is neither.
std::optional<fs::path> FindImageFile(const fs::path& root, const std::string& path) {
  std::error_code ec;
  fs::path png = root / (path + ".png");
  if (fs::is_regular_file(png, ec)) return png;
  fs::path webp = root / (path + ".webp");
  if (fs::is_regular_file(webp, ec)) return webp;
  return std::nullopt;
}

fs::path ImageFile(const fs::path& root, const std::string& path) {
  return FindImageFile(root, path).value_or(root / (path + ".png"));
}

// Loads the picture of a resource path as ImageFile would find it, with fewer questions to the file
// system: a board loads dozens of pictures. A folder of PNGs is read by trying the PNG at once;
// once a folder has shown it carries WebPs instead, the PNG is only looked for and the WebP read.
std::shared_ptr<Texture> LoadImageOf(const fs::path& root, const std::string& path, bool& webpFirst,
                                     fs::path& file, std::string& error) {
  std::error_code ec;
  fs::path png = root / (path + ".png");
  fs::path webp = root / (path + ".webp");
  file = png;
  if (webpFirst && !fs::is_regular_file(png, ec)) {
    file = webp;
    if (auto tex = LoadTexture(webp, error)) return tex;
    if (fs::is_regular_file(webp, ec)) return nullptr;  // a damaged WebP
    file = png;                                         // neither: what the PNG's loader says
    error.clear();
    return LoadTexture(png, error);
  }
  if (auto tex = LoadTexture(png, error)) return tex;
  if (webpFirst || fs::is_regular_file(png, ec)) return nullptr;  // a damaged PNG
  if (!fs::is_regular_file(webp, ec)) return nullptr;             // neither: the PNG's error
  webpFirst = true;
  file = webp;
  error.clear();
  return LoadTexture(webp, error);
}

// "ui/icons/star" gives "star"; a path without a slash comes back unchanged.
std::string LastComponent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::SetAssetRoot(const fs::path& root) {
  S().root = root;
  S().webpFirst = false;
}

const fs::path& Resources::AssetRoot() {
  return S().root;
}

std::string Resources::ShippedFileAddress(const std::string& relativePath) {
#ifdef __EMSCRIPTEN__
  // A new tab cannot read the game's own files; the page's folder serves the same ones.
  char* page = nb_page_address(("assets/" + relativePath).c_str());
  std::string url(page);
  free(page);
  return url;
#else
  std::string path = std::filesystem::absolute(AssetRoot() / relativePath).lexically_normal();
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
#endif
}

bool Resources::Exists(const std::string& path, const char* extension) {
  std::error_code ec;
  if (!extension) return FindImageFile(AssetRoot(), path).has_value();
  return fs::is_regular_file(AssetRoot() / (path + extension), ec);
}

SpritePtr Resources::LoadSprite(const std::string& path) {
  auto& s = S();
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  std::string error;
  fs::path file;
  auto tex = LoadImageOf(s.root, path, s.webpFirst, file, error);
  if (!tex) {
    LogMissing("sprite:" + path, "Sprite \"" + path + "\" not loaded: " + error);
    int w = kPlaceholderSize, h = kPlaceholderSize;
    std::string ignored;
    TextureLoader::ReadImageSize(file, w, h, ignored);  // a damaged body may keep its header
    auto placeholder = Placeholder(LastComponent(path), w, h);
    s.sprites[path] = placeholder;
    return placeholder;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = LastComponent(path);
  sprite->texture = tex;
  sprite->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
  fs::path sidecar = s.root / (path + ".json");
  std::error_code ec;
  if (fs::exists(sidecar, ec)) {
    // A broken sidecar still leaves a usable sprite with the defaults.
    auto j = ReadJson(sidecar, error);
    Sprite parsed = *sprite;
    bool ok = j && ReadNumber(*j, "pixelsPerUnit", parsed.pixelsPerUnit) &&
              ReadNumber(*j, "pivotX", parsed.pivot.x) &&
              ReadNumber(*j, "pivotY", parsed.pivot.y) && ReadBorder(*j, parsed.border) &&
              parsed.pixelsPerUnit > 0;
    if (ok)
      *sprite = parsed;
    else
      Log("Sprite \"" + path +
          "\": sidecar ignored: " + (j ? sidecar.string() + " has a bad field" : error));
  }
  s.sprites[path] = sprite;
  return sprite;
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& sheetPath) {
  auto& s = S();
  if (auto it = s.sheets.find(sheetPath); it != s.sheets.end()) return it->second;
  if (s.missing.count("sheet:" + sheetPath)) return {};
  auto fail = [&](const std::string& why) {
    LogMissing("sheet:" + sheetPath, "Sprite sheet \"" + sheetPath + "\" not loaded: " + why);
    return std::vector<SpritePtr>{};
  };
  std::string error;
  auto known = s.layouts.find(sheetPath);
  if (known == s.layouts.end()) {
    fs::path jsonFile = s.root / (sheetPath + ".json");
    auto j = ReadJson(jsonFile, error);
    if (!j) return fail(error);
    SheetLayout layout;
    auto image = j->find("image");
    layout.imageFile = ImageFile(s.root, sheetPath);
    if (image != j->end()) {
      if (!image->is_string()) return fail("\"image\" is not a file name");
      layout.imageFile = jsonFile.parent_path() / image->get<std::string>();
    }
    float ppu = 80;
    auto list = j->find("sprites");
    if (!ReadNumber(*j, "pixelsPerUnit", ppu) || !(ppu > 0)) return fail("bad pixelsPerUnit");
    if (list == j->end() || !list->is_array()) return fail("no \"sprites\" list");
    for (const auto& e : *list) {
      Sprite sp;
      sp.pixelsPerUnit = ppu;
      auto name = e.is_object() ? e.find("name") : e.end();
      float x = -1, y = -1, w = 0, h = 0;
      bool ok = e.is_object() && name != e.end() && name->is_string() && ReadNumber(e, "x", x) &&
                ReadNumber(e, "y", y) && ReadNumber(e, "w", w) && ReadNumber(e, "h", h) &&
                ReadNumber(e, "pivotX", sp.pivot.x) && ReadNumber(e, "pivotY", sp.pivot.y) &&
                ReadNumber(e, "pixelsPerUnit", sp.pixelsPerUnit) && ReadBorder(e, sp.border);
      if (!ok || x < 0 || y < 0 || w <= 0 || h <= 0 || !(sp.pixelsPerUnit > 0)) {
        layout.badEntry = true;  // said once the picture is known to load, as before
        break;
      }
      sp.name = name->get<std::string>();
      sp.rect = {x, y, w, h};
      layout.entries.push_back(std::move(sp));
    }
    known = s.layouts.emplace(sheetPath, std::move(layout)).first;
  }
  auto tex = LoadTexture(known->second.imageFile, error);
  if (!tex) return fail(error);

  std::vector<SpritePtr> out;
  for (const Sprite& entry : known->second.entries) {
    const Rect& r = entry.rect;
    if (r.x + r.w > tex->width || r.y + r.h > tex->height)
      return fail("entry " + std::to_string(out.size()) + " is malformed or outside the image");
    auto sp = std::make_shared<Sprite>(entry);
    sp->texture = tex;
    out.push_back(std::move(sp));
  }
  if (known->second.badEntry)
    return fail("entry " + std::to_string(out.size()) + " is malformed or outside the image");
  s.sheets[sheetPath] = out;
  return out;
}

SpritePtr Resources::LoadSpriteFromSheet(const std::string& sheetPath, const std::string& name) {
  for (auto& sp : LoadAllSprites(sheetPath))
    if (sp->name == name) return sp;
  LogMissing("sheet:" + sheetPath + ":" + name,
             "Sprite \"" + name + "\" is not in sheet \"" + sheetPath + "\"");
  return Placeholder(name, kPlaceholderSize, kPlaceholderSize);
}

namespace {
// Returns a non-const sprite so that Placeholder can still set its flag. The texture stays out of
// the texture cache, so TrimUnused neither counts nor drops it.
std::shared_ptr<Sprite> PixelSprite(std::string name, int width, int height,
                                    std::vector<uint32_t> argb, float pixelsPerUnit) {
  auto tex = std::make_shared<Texture>();
  tex->width = width;
  tex->height = height;
  // Makes the buffer fit the size: 10 pixels for a 4x4 image gain 6 zeros, and extra ones are cut
  // off.
  argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  tex->pixels = std::make_shared<const std::vector<uint32_t>>(std::move(argb));
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(tex);
  sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}
}  // namespace

SpritePtr Resources::SpriteFromPixels(std::string name, int width, int height,
                                      std::vector<uint32_t> argb, float pixelsPerUnit) {
  return PixelSprite(std::move(name), width, height, std::move(argb), pixelsPerUnit);
}

SpritePtr Resources::Placeholder(std::string name, int width, int height) {
  // Bounds the buffer: at most 4096x4096 pixels, which is 64 MiB.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  // A pale lilac tile with rounded corners and a slightly deeper rim: plainly a stand-in, never
  // a glaring white square.
  const float radius = 0.18f * static_cast<float>(std::min(width, height));
  const float rim = std::max(2.0f, 0.04f * static_cast<float>(std::min(width, height)));
  std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance inside the rounded rectangle (negative outside).
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // dx and dy are positive only within `radius` of an edge, and both only in a corner square,
      // where the distance to the arc counts. Elsewhere the nearest straight edge decides. At
      // 128x128 the radius is 23.04; pixel 0,0 has dx = dy = 22.54, which puts it about 8.8
      // outside, so it is fully transparent.
      float dx = std::max(radius - px, px - (static_cast<float>(width) - radius));
      float dy = std::max(radius - py, py - (static_cast<float>(height) - radius));
      float inside =
          dx > 0 && dy > 0
              ? radius - std::hypot(dx, dy)
              : std::min({px, py, static_cast<float>(width) - px, static_cast<float>(height) - py});
      // The clamp softens the edge over one pixel: a centre 0.5 inside gets alpha 117, and from 1
      // inward it is 235, still slightly see-through.
      float alpha = std::clamp(inside, 0.0f, 1.0f);
      bool onRim = inside < rim;
      uint32_t a = static_cast<uint32_t>(alpha * 235);
      uint32_t rgb = onRim ? 0xB9A8E0u : 0xE6DDF7u;
      argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          (a << 24) | rgb;
    }
  }
  auto sprite = PixelSprite(std::move(name), width, height, std::move(argb), 80);
  sprite->placeholder = true;
  return sprite;
}

void Resources::ForgetMissing() {
  auto& s = S();
  s.missing.clear();
}

AudioClipPtr Resources::LoadClip(const std::string& path, ClipKind kind) {
  auto& s = S();
  if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
  if (s.missing.count("clip:" + path)) return nullptr;
  fs::path file;
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg", ".opus"})
    if (fs::is_regular_file(s.root / (path + ext), ec)) {
      file = s.root / (path + ext);
      break;
    }
  if (file.empty()) {
    LogMissing("clip:" + path, "Sound \"" + path + "\" not found (.wav, .ogg or .opus)");
    return nullptr;
  }
  auto clip = Mixer::Current().Load(file.string(), kind);
  if (!clip) {
    s.missing.insert("clip:" + path);  // the mixer has said why
    return nullptr;
  }
  s.clips[path] = clip;
  return clip;
}

// In order of preference: each font in the asset folder before its system copy, and both Andika
// files before DejaVu. Nothing here checks that they exist.
std::vector<std::string> Resources::FontCandidates(bool bold) {
  const std::string own = (AssetRoot() / "fonts").string() + "/";
  const std::string andika = bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf";
  const std::string dejaVu = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  return {own + andika, "/usr/share/fonts/truetype/andika/" + andika, own + dejaVu,
          "/usr/share/fonts/truetype/dejavu/" + dejaVu};
}

void Resources::ClearCache() {
  auto& s = S();
  s.textures.clear();
  s.sprites.clear();
  s.sheets.clear();
  s.layouts.clear();
  s.clips.clear();
  s.missing.clear();
}

void Resources::Release(const std::string& path) {
  auto& s = S();
  auto it = s.sprites.find(path);
  if (it == s.sprites.end()) return;
  const Texture* texture = it->second->texture.get();
  s.sprites.erase(it);
  DropTexture(texture);
}

void Resources::ReleaseSheet(const std::string& sheetPath) {
  auto& s = S();
  auto it = s.sheets.find(sheetPath);
  if (it == s.sheets.end()) return;
  const Texture* texture = it->second.empty() ? nullptr : it->second.front()->texture.get();
  s.sheets.erase(it);
  if (texture) DropTexture(texture);
}

void Resources::TrimUnused(size_t budgetBytes) {
  auto& s = S();
  // A texture is in use when anything beyond the cache holds it or one of its cached sprites.
  std::map<const Texture*, long> cacheRefs;
  std::set<const Texture*> used;
  auto countSprite = [&](const SpritePtr& sprite) {
    ++cacheRefs[sprite->texture.get()];
    if (sprite.use_count() > 1) used.insert(sprite->texture.get());
  };
  for (auto& [_, sprite] : s.sprites) countSprite(sprite);
  for (auto& [_, sheet] : s.sheets)
    for (auto& sprite : sheet) countSprite(sprite);
  std::vector<std::pair<uint64_t, const Texture*>> unused;
  size_t unusedBytes = 0;
  for (auto& [_, cached] : s.textures) {
    const Texture* t = cached.texture.get();
    if (used.count(t) || cached.texture.use_count() > 1 + cacheRefs[t]) {
      cached.lastUse = ++s.useClock;
    } else {
      unused.push_back({cached.lastUse, t});
      unusedBytes += Bytes(*t);
    }
  }
  std::sort(unused.begin(), unused.end());
  for (auto& [_, t] : unused) {
    if (unusedBytes <= budgetBytes) break;
    unusedBytes -= Bytes(*t);
    DropTexture(t);
  }
}

size_t Resources::CachedTextureBytes() {
  auto& s = S();
  size_t total = 0;
  for (auto& [_, cached] : s.textures) total += Bytes(*cached.texture);
  return total;
}

void Resources::RegisterTemplate(const std::string& name, Template factory) {
  S().templates[name] = std::move(factory);
}

bool Resources::HasTemplate(const std::string& name) {
  return S().templates.count(name) > 0;
}

std::vector<std::string> Resources::TemplateNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : S().templates) names.push_back(name);
  return names;
}

std::unique_ptr<GameObject> Resources::CreateFromTemplate(const std::string& name) {
  // A copy: the factory may register templates, even over its own name, while it runs.
  Template factory;
  if (auto it = S().templates.find(name); it != S().templates.end()) factory = it->second;
  if (!factory) {
    Log("Template \"" + name + "\" is not registered");
    return nullptr;
  }
  auto object = factory();
  if (!object) Log("Template \"" + name + "\" built nothing");
  return object;
}

// The new object belongs to the parent, or to the active scene when there is none; the caller gets
// a plain pointer. The scene is checked first, so no object is built that has nowhere to go.
GameObject* Resources::Instantiate(const std::string& name, GameObject* parent) {
  Scene* scene = parent ? nullptr : SceneManager::ActiveScene();
  if (!parent && !scene) {
    Log("Template \"" + name + "\" not instantiated: no active scene");
    return nullptr;
  }
  auto object = CreateFromTemplate(name);
  if (!object) return nullptr;
  return parent ? parent->AdoptChild(std::move(object)) : scene->AddRoot(std::move(object));
}

}  // namespace engine
