#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

// Built-in assets, addressed by the game's resource paths without extension
// ("Completed Puzzles/Completed Puzzle 3", "Sounds/button_tap"), and templates: factories that
// build a fresh object tree. Missing files are one log line and a null result, never a crash.
// Main thread only.
class Resources {
 public:
  static void SetAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetRoot();
  // The address another program opens a file under the asset folder by: its file:// address, with
  // unsafe characters escaped; in the browser, the same file beside the page.
  static std::string ShippedFileAddress(const std::string& relativePath);
  // Without an extension: whether the path has a picture (PNG or WebP).
  static bool Exists(const std::string& path, const char* extension = nullptr);

  // A PNG (or WebP) with an optional JSON sidecar (pixelsPerUnit, pivotX, pivotY, border). Cached.
  // A missing or broken picture gives a drawn placeholder (Sprite::placeholder) of the picture's
  // size when its header says it, so the screen still looks intended.
  static SpritePtr LoadSprite(const std::string& path);
  // A picture drawn in code: `argb` holds width * height pixels, rows from the top.
  static SpritePtr SpriteFromPixels(std::string name, int width, int height,
                                    std::vector<uint32_t> argb, float pixelsPerUnit = 80);
  // A soft, rounded tile standing in for a picture that is missing.
  static SpritePtr Placeholder(std::string name, int width, int height);
  // Every sprite of a sheet: "<path>.json" listing named rectangles of its "image" (by default
  // "<path>.png" or "<path>.webp"). Empty when missing. Cached.
  static std::vector<SpritePtr> LoadAllSprites(const std::string& sheetPath);
  // One named sprite of a sheet; a placeholder (one log line) when the sheet or the name is
  // missing.
  static SpritePtr LoadSpriteFromSheet(const std::string& sheetPath, const std::string& name);
  // A WAV, Ogg Vorbis or Ogg Opus clip decoded once through the current mixer, for what `kind`
  // says it is. Cached.
  static AudioClipPtr LoadClip(const std::string& path, ClipKind kind = ClipKind::kEffect);
  // The font files to try, best first: the game's own under "<asset root>/fonts", then the same
  // faces where the system keeps them, then a plainer face shipped and found the same way.
  static std::vector<std::string> FontCandidates(bool bold);
  static void ClearCache();
  // Forgets which files were missing, so they are looked for again (files that arrive after the
  // start, as the browser's voices do).
  static void ForgetMissing();

  // Drops a picture or a whole sheet from the cache (a board's puzzle art when the board ends);
  // its pixels are freed once no object shows them any more.
  static void Release(const std::string& path);
  static void ReleaseSheet(const std::string& sheetPath);
  // Keeps the cached pictures that no object uses within `budgetBytes`, dropping the least
  // recently used first. Called after every scene switch.
  static constexpr size_t kUnusedBudgetBytes = size_t{64} << 20;
  static void TrimUnused(size_t budgetBytes = kUnusedBudgetBytes);
  // Decoded size of every cached picture (4 bytes a pixel).
  static size_t CachedTextureBytes();

  using Template = std::function<std::unique_ptr<GameObject>()>;
  static void RegisterTemplate(const std::string& name, Template factory);
  static bool HasTemplate(const std::string& name);
  static std::vector<std::string> TemplateNames();  // sorted
  // A fresh, detached copy; attach it yourself. nullptr (one log line) when unknown.
  static std::unique_ptr<GameObject> CreateFromTemplate(const std::string& name);
  // A copy attached under parent (nullptr: a root of the active scene), alive at once.
  static GameObject* Instantiate(const std::string& name, GameObject* parent);
};

}  // namespace engine
