/*
 * Turns UTF-8 strings into cached textures and measures them with the same fonts. Get builds a key
 * from everything that affects the pixels and, on a miss, takes a sized font from Font, rasterises
 * the text and uploads it. Font in turn relies on OpenFont and LoadFontData, which walk the
 * candidate files until one opens. Both caches pair a map with a recency list whose front is the
 * newest entry, so map and list must change together.
 */
#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
// Keys hold the 8-bit values, so colours that round to the same bytes share one cached texture.
void AppendColor(std::string& key, Color c) {
  SDL_Color s = ToSdl(c);
  key.append({static_cast<char>(s.r), static_cast<char>(s.g), static_cast<char>(s.b),
              static_cast<char>(s.a)});
}
// Next code point of UTF-8 text; 0xFFFD for a broken sequence.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && extra == 0) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F,
  // leaving 2; the two following bytes then make it 0x82 and 0x20AC.
  uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts decoding at it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

void SdlText::CheckGlyphs(TTF_Font* font, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp < 0x80 || TTF_GlyphIsProvided32(font, cp)) continue;
    // The set is shared by all fonts and sizes, so a character missing from several of them is
    // still logged once.
    if (missingGlyphs_.insert(cp).second) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", cp);
      Log(std::string("Text: the font has no glyph for ") + hex + " (in \"" + text + "\")");
    }
  }
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) Log(std::string("Text: font engine failed to start: ") + TTF_GetError());
}

// The renderer must still exist here. Fonts close before TTF_Quit and before the member buffers
// they read from are destroyed.
SdlText::~SdlText() {
  for (auto& [_, slot] : texts_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  for (auto& [_, slot] : fonts_) TTF_CloseFont(slot.font);
  TTF_Quit();
}

// A filled buffer means the weight is ready, and fontFailed_ means every candidate was used up;
// only in between are files read.
bool SdlText::LoadFontData(bool bold) {
  auto& data = fontData_[bold];
  if (!data.empty()) return true;
  if (fontFailed_[bold]) return false;
  for (const std::string& path : Resources::FontCandidates(bold)) {
    if (brokenFonts_.count(path)) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;  // not installed here; the next one may be
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A trial open at 16 px shows whether the bytes are a font at all. The argument 1 hands the
    // stream to SDL_ttf, which closes it even on failure.
    TTF_Font* probe =
        data.empty()
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, 16);
    if (!probe) {
      brokenFonts_.insert(path);
      Log("Text: font " + path + " is unusable (" + (data.empty() ? "empty" : TTF_GetError()) +
          "); trying the next one");
      data.clear();
      continue;
    }
    TTF_CloseFont(probe);
    fontPath_[bold] = path;
    return true;
  }
  fontFailed_[bold] = true;
  Log(std::string("Text: no usable ") + (bold ? "bold" : "regular") + " font");
  return false;
}

TTF_Font* SdlText::OpenFont(int px, bool bold) {
  // The loop ends because each failed pass marks its path broken, so LoadFontData moves on to
  // another candidate or gives up.
  while (LoadFontData(bold)) {
    // Fonts read from one buffer in memory: opening another size does not touch the disk.
    auto& data = fontData_[bold];
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (TTF_Font* font = TTF_OpenFontRW(rw, 1, px)) return font;
    brokenFonts_.insert(fontPath_[bold]);
    Log("Text: font " + fontPath_[bold] + " did not open at " + std::to_string(px) + " px (" +
        TTF_GetError() + "); trying the next one");
    data.clear();
  }
  return nullptr;
}

TTF_Font* SdlText::Font(int px, bool bold) {
  px = std::clamp(px, 1, 1024);
  // Size and weight share one integer: 24 px is 48 regular and 49 bold.
  int key = px * 2 + (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    // Splicing moves the list node without invalidating the iterator stored in the slot.
    fontLru_.splice(fontLru_.begin(), fontLru_, it->second.lru);
    return it->second.font;
  }
  // Without any bold face the regular one still shows the numbers.
  TTF_Font* font = OpenFont(px, bold);
  // The regular face is then cached under the bold key, so later bold requests find it directly.
  if (!font && bold) font = OpenFont(px, false);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Evicting before the insert keeps the cache within kMaxFonts. It also closes the victim, so a
  // returned font pointer must not be kept across later calls.
  if (fonts_.size() >= kMaxFonts) {
    int victim = fontLru_.back();
    fontLru_.pop_back();
    TTF_CloseFont(fonts_[victim].font);
    fonts_.erase(victim);
  }
  fontLru_.push_front(key);
  fonts_[key] = {font, fontLru_.begin()};
  return font;
}

Vector2 SdlText::Measure(const std::string& text, float px, bool bold) {
  int size = std::max(1, static_cast<int>(std::lround(px)));
  TTF_Font* font = Font(size, bold);
  // Without a font the size is an estimate per byte: "abc" at 20 px gives 33 by 24.
  if (!font) return {0.55f * px * static_cast<float>(text.size()), px * 1.2f};
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Fonts open at whole sizes, so the result is scaled back to the requested one: 20.4 px is
  // measured at 20 and multiplied by 1.02.
  float k = px / static_cast<float>(size);
  float height = static_cast<float>(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
  return {static_cast<float>(widest) * k, height * k};
}

// The returned reference lasts until its entry is evicted, which a later call may do, so use it
// before calling again.
const SdlText::Entry& SdlText::Get(const std::string& text, int px, bool bold, bool underline,
                                   int align, Color fill, Color outline) {
  px = std::clamp(px, 1, 1024);
  bool outlined = outline.a > 0;
  bool multiline = text.find('\n') != std::string::npos;
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(px);
  // Alignment enters the key only for multi-line text, since a single line looks the same either
  // way. Bold text with a line break and align -1 gives 1 | 4 = 5.
  key.push_back(
      static_cast<char>((bold ? 1 : 0) | (underline ? 2 : 0) | (multiline ? (align + 2) << 2 : 0)));
  if (outlined) {
    AppendColor(key, fill);
    AppendColor(key, outline);
  }
  if (auto it = texts_.find(key); it != texts_.end()) {
    textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
    return it->second.entry;
  }

  Entry entry;
  if (TTF_Font* font = Font(px, bold)) {
    CheckGlyphs(font, text);
    TTF_SetFontStyle(font, underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
    auto render = [&](SDL_Color c) {
      return multiline ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, 0)
                       : TTF_RenderUTF8_Blended(font, text.c_str(), c);
    };
    SDL_Surface* surface = nullptr;
    if (!outlined) {
      surface = render({255, 255, 255, 255});
    } else {
      // The outline grows with the text, from 1 px at small sizes to 2 px at 28.
      int thickness = std::max(1, static_cast<int>(std::lround(px / 14.0)));
      TTF_SetFontOutline(font, thickness);
      surface = render(ToSdl({outline.r, outline.g, outline.b, 1}));
      TTF_SetFontOutline(font, 0);
      SDL_Color inner = ToSdl(fill);
      inner.a = 255;
      if (SDL_Surface* body = render(inner); surface && body) {
        SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
        // The outlined surface extends past the glyphs by the thickness on each side, so the body
        // is shifted by that much to sit centred in it.
        SDL_Rect at{thickness, thickness, body->w, body->h};
        SDL_BlitSurface(body, nullptr, surface, &at);
        SDL_FreeSurface(body);
      } else if (body) {
        SDL_FreeSurface(body);
      }
      entry.baked = true;
    }
    // The font is shared through the cache, so its style goes back to normal for Measure and later
    // renders.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (surface) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.width = surface->w;
      entry.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      }
    } else if (!text.empty()) {
      Log("Text: cannot render \"" + text + "\": " + TTF_GetError());
    }
  }

  // Four bytes a pixel plus a small overhead: 200 by 50 counts as 40064. Failed renders are cached
  // too, with no texture, so they are not retried on each call while they stay cached.
  size_t bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4 + 64;
  // Stops once the cache is empty, so a single text above the byte limit is still stored, alone.
  while (!textLru_.empty() && (texts_.size() >= kMaxTexts || textBytes_ + bytes > kMaxTextBytes)) {
    auto victim = texts_.find(textLru_.back());
    if (victim->second.entry.texture) SDL_DestroyTexture(victim->second.entry.texture);
    textBytes_ -= victim->second.bytes;
    texts_.erase(victim);
    textLru_.pop_back();
  }
  textLru_.push_front(key);
  textBytes_ += bytes;
  auto& slot = texts_[key];
  slot = {entry, bytes, textLru_.begin()};
  return slot.entry;
}

}  // namespace engine
