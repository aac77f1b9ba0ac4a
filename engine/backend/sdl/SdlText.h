#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Text rasterised with the game font into textures of one renderer. Fonts per pixel size and the
// rendered strings are both kept in small LRU caches, so animated sizes do not pile up.
class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty or unrenderable text)
    int width = 0;
    int height = 0;
    bool baked = false;  // colours are in the pixels (outlined text); otherwise white, tint it
  };
  // Pixel size of the text at a font size (lines stacked for '\n').
  Vector2 Measure(const std::string& text, float px, bool bold);
  // The rendered text at an integer pixel size; the fill colour matters only with an outline.
  const Entry& Get(const std::string& text, int px, bool bold, bool underline, int align,
                   Color fill, Color outline);

  size_t cachedTexts() const { return texts_.size(); }
  static constexpr size_t kMaxTexts = 384;
  static constexpr size_t kMaxTextBytes = 48u << 20;
  static constexpr size_t kMaxFonts = 12;

 private:
  TTF_Font* Font(int px, bool bold);
  TTF_Font* OpenFont(int px, bool bold);
  // Reads the first font file of the weight that opens; a broken file is logged once and never
  // tried again, so a bad font costs one line, not one a frame.
  bool LoadFontData(bool bold);
  // One log line per character the font cannot show (it would draw as a box).
  void CheckGlyphs(TTF_Font* font, const std::string& text);

  struct FontSlot {
    TTF_Font* font;
    std::list<int>::iterator lru;
  };
  struct TextSlot {
    Entry entry;
    size_t bytes;
    std::list<std::string>::iterator lru;
  };

  SDL_Renderer* renderer_;
  std::vector<unsigned char> fontData_[2];
  bool fontFailed_[2] = {false, false};
  std::string fontPath_[2];
  std::unordered_set<std::string> brokenFonts_;
  std::unordered_map<int, FontSlot> fonts_;  // key: px * 2 + bold
  std::list<int> fontLru_;
  std::unordered_map<std::string, TextSlot> texts_;
  std::list<std::string> textLru_;
  size_t textBytes_ = 0;
  std::unordered_set<uint32_t> missingGlyphs_;
};

}  // namespace engine
