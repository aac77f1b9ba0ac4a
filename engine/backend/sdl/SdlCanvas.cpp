#include "engine/backend/sdl/SdlCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <fstream>
#include <iterator>
#ifdef NUMBLOOM_WEBP
#include <webp/decode.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/TextureLoader.h"

namespace engine {
namespace {
// Main thread only. The process's, not a world's: an id names one canvas for as long as the
// program runs, whichever world made it.
uint64_t nextCanvasId = 1;
Uint8 Channel(float v) {
  // Clamped first, because a value outside 0 to 1 would wrap in eight bits; 0.5 becomes 128.
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}
// No pixel lets anything show through. Decided once at load: copying beats blending.
bool IsOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // Formats this loop cannot read count as see-through. That costs only some blending, while a
  // wrong true would leave out things that show from beneath.
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}
// The pixels a box turned about a point can touch, with a margin for smoothing and rounding.
PixelRect TurnedBounds(const SDL_FRect& box, SDL_FPoint about, double degrees) {
  // Turns all four corners and takes their extremes. A 10 x 4 box turned 90 degrees about its top
  // left corner spans x -4 to 0 and y 0 to 10 before the margin is added.
  double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (float x : {box.x, box.x + box.w})
    for (float y : {box.y, box.y + box.h}) {
      double dx = x - about.x, dy = y - about.y;
      double tx = about.x + dx * cs - dy * sn, ty = about.y + dx * sn + dy * cs;
      x0 = std::min(x0, tx);
      y0 = std::min(y0, ty);
      x1 = std::max(x1, tx);
      y1 = std::max(y1, ty);
    }
  constexpr double kMargin = 2;
  static constexpr double kFar = 1 << 24;  // beyond any output; keeps the casts defined
  auto clampd = [](double v) { return std::clamp(v, -kFar, kFar); };
  int left = static_cast<int>(std::floor(clampd(x0 - kMargin)));
  int top = static_cast<int>(std::floor(clampd(y0 - kMargin)));
  int right = static_cast<int>(std::ceil(clampd(x1 + kMargin)));
  int bottom = static_cast<int>(std::ceil(clampd(y1 + kMargin)));
  return {left, top, right - left, bottom - top};
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : renderer_(renderer),
      logicalW_(logicalWidth),
      logicalH_(logicalHeight),
      outW_(logicalWidth),
      outH_(logicalHeight),
      id_(nextCanvasId++),
      text_(renderer) {
  // Installed art is WebP where that is smaller; the generated build tree and tests use PNG. The
  // image library is set up once for the process, like SDL itself.
  static const bool imageReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP) &
                                  (IMG_INIT_PNG | IMG_INIT_WEBP)) == (IMG_INIT_PNG | IMG_INIT_WEBP);
  if (!imageReady) Log(std::string("Images: PNG or WebP support missing: ") + IMG_GetError());
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) SetOutputSize(w, h);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  TextureLoader::Install([this](const std::filesystem::path& file, std::string& error) {
    return DecodeFile(file, software_, error);
  });
  TextureLoader::InstallMemory(
      [this](std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
             std::string& error) { return DecodeBytes(std::move(png), label, software_, error); });
  DrawList::measureText() = [this](const std::string& text, float px, bool bold) {
    // Layout asks for the same few texts every frame; shaping them again each time is the
    // largest part of a still-looking frame.
    std::string key = text;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&px), sizeof px);
    key.push_back(bold ? 'b' : 'r');
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    return measured_[key] = text_.Measure(text, px, bold);
  };
}

SdlCanvas::~SdlCanvas() {
  ClearPrepared();
  DropScratch();
  TextureLoader::Install({});
  TextureLoader::InstallMemory({});
  DrawList::measureText() = nullptr;
}

void SdlCanvas::SetTargetFormat(Uint32 format) {
  // Copies of opaque pictures are made in this format, so a real change throws all copies away to
  // be made again; an unknown or equal format keeps them.
  if (format == SDL_PIXELFORMAT_UNKNOWN || format == opaqueFormat_) return;
  opaqueFormat_ = format;
  ClearPrepared();
}

void SdlCanvas::SetOutputSize(int width, int height) {
  // Fits the logical area whole and centred: 960 x 540 in a 1920 x 1200 output gets scale 2,
  // offsetX_ 0 and offsetY_ 60. The floor of one pixel keeps the scale above zero for an empty
  // window. Clearing shownValid_ makes the next DrawChanges repaint everything, as the old bounds
  // were in other pixels.
  outW_ = std::max(1, width);
  outH_ = std::max(1, height);
  scale_ = std::min(static_cast<float>(outW_) / logicalW_, static_cast<float>(outH_) / logicalH_);
  offsetX_ = std::floor((outW_ - logicalW_ * scale_) * 0.5f);
  offsetY_ = std::floor((outH_ - logicalH_ * scale_) * 0.5f);
  shownValid_ = false;
}

void SdlCanvas::SetLogicalSize(int width, int height) {
  logicalW_ = std::max(1, width);
  logicalH_ = std::max(1, height);
  SetOutputSize(outW_, outH_);
}

SDL_Rect SdlCanvas::LogicalArea() const {
  return {static_cast<int>(offsetX_), static_cast<int>(offsetY_),
          static_cast<int>(std::lround(logicalW_ * scale_)),
          static_cast<int>(std::lround(logicalH_ * scale_))};
}

SDL_FPoint SdlCanvas::ToOutput(Vector2 p) const {
  // Flips y: at scale 2 with offsetY_ 60 and a logical height of 540, the point (0, 540) lands at
  // y 60, the top of the picture. OutputToLogical is the exact inverse and has to change with it.
  return {offsetX_ + p.x * scale_, offsetY_ + (static_cast<float>(logicalH_) - p.y) * scale_};
}

Vector2 SdlCanvas::OutputToLogical(float x, float y) const {
  return {(x - offsetX_) / scale_, static_cast<float>(logicalH_) - (y - offsetY_) / scale_};
}

std::shared_ptr<Texture> SdlCanvas::Decode(const std::filesystem::path& file, std::string& error) {
  return DecodeFile(file, false, error);
}

std::shared_ptr<Texture> SdlCanvas::DecodeMemory(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label,
    std::string& error) {
  return DecodeBytes(std::move(png), label, false, error);
}

std::shared_ptr<Texture> SdlCanvas::DecodeFile(const std::filesystem::path& file, bool lazy,
                                               std::string& error) {
  if (lazy) {
    int w = 0, h = 0;
    std::string ignored;  // an unreadable head is reported by the full decode below
    if (TextureLoader::ReadImageSize(file, w, h, ignored) && Large(w, h)) {
      auto tex = std::make_shared<Texture>();
      tex->width = w;
      tex->height = h;
      tex->source = file.string();
      return tex;
    }
  }
  if (software_ && file.extension() == ".webp") {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (auto tex = DecodeWebpInPlace(bytes)) {
      tex->source = file.string();
      return tex;
    }
  }
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  if (!surface) {
    error = file.string() + ": " + IMG_GetError();
    return nullptr;
  }
  auto tex = FromSurface(surface, file.string(), error);
  if (tex) tex->source = file.string();
  return tex;
}

Uint32 SdlCanvas::TextureFormatFor(Uint32 surfaceFormat) {
  auto known = textureFormats_.find(surfaceFormat);
  if (known != textureFormats_.end()) return known->second;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, surfaceFormat)) {
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, probe)) {
      SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(probe);
  }
  return textureFormats_[surfaceFormat] = format;
}

std::shared_ptr<Texture> SdlCanvas::DecodeWebpInPlace(const std::vector<unsigned char>& bytes) {
#ifdef NUMBLOOM_WEBP
  WebPBitstreamFeatures f{};
  if (!software_ || WebPGetFeatures(bytes.data(), bytes.size(), &f) != VP8_STATUS_OK ||
      f.has_animation)
    return nullptr;
  // The texture SDL would make from the image library's surface (RGBA bytes with alpha, RGB
  // without), so the picture draws exactly as before; decoded in that texture's byte order.
  Uint32 format = TextureFormatFor(f.has_alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  using DecodeInto = uint8_t* (*)(const uint8_t*, size_t, uint8_t*, size_t, int);
  DecodeInto decode = nullptr;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)
    decode = WebPDecodeBGRAInto;  // B, G, R, A bytes: the 32-bit word is ARGB
  else if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888)
    decode = WebPDecodeRGBAInto;
  if (!decode) return nullptr;
  SDL_Texture* native =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, f.width, f.height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!native || SDL_LockTexture(native, nullptr, &pixels, &pitch) != 0) {
    if (native) SDL_DestroyTexture(native);
    return nullptr;
  }
  auto* out = static_cast<uint8_t*>(pixels);
  bool decoded = decode(bytes.data(), bytes.size(), out, static_cast<size_t>(pitch) * f.height,
                        pitch) != nullptr;
  bool opaque = true;
  for (int y = 0; decoded && opaque && f.has_alpha && y < f.height; ++y)
    for (int x = 0; x < f.width && opaque; ++x)
      opaque = out[static_cast<size_t>(y) * pitch + x * 4 + 3] == 255;
  SDL_UnlockTexture(native);
  if (!decoded) {
    SDL_DestroyTexture(native);
    return nullptr;  // SDL_image says what is wrong with it
  }
  auto tex = std::make_shared<Texture>();
  tex->width = f.width;
  tex->height = f.height;
  tex->opaque = opaque;
  Adopt(*tex, native);
  return tex;
#else
  (void)bytes;
  return nullptr;
#endif
}

std::shared_ptr<Texture> SdlCanvas::DecodeBytes(
    std::shared_ptr<const std::vector<unsigned char>> png, const std::string& label, bool lazy,
    std::string& error) {
  if (lazy) {
    int w = 0, h = 0;
    std::string ignored;
    if (TextureLoader::ReadImageSize(*png, w, h, ignored) && Large(w, h))
      return TextureLoader::SizeOnlyFromMemory(std::move(png), label, error);
  }
  if (auto tex = DecodeWebpInPlace(*png)) {
    tex->source = label;
    tex->encoded = std::move(png);
    return tex;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(png->data(), static_cast<int>(png->size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;  // PNG or WebP, by its signature
  if (!surface) {
    error = label + ": " + IMG_GetError();
    return nullptr;
  }
  auto tex = FromSurface(surface, label, error);
  if (tex) {
    tex->source = label;
    tex->encoded = std::move(png);
  }
  return tex;
}

// Takes over the surface and frees it whether or not the upload works, so callers must not touch
// it afterwards. Opacity is worked out first, while the pixels can still be read.
std::shared_ptr<Texture> SdlCanvas::FromSurface(SDL_Surface* surface, const std::string& label,
                                                std::string& error) {
  auto tex = std::make_shared<Texture>();
  tex->width = surface->w;
  tex->height = surface->h;
  tex->opaque = IsOpaque(surface);
  SDL_Texture* native = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!native) {
    error = label + ": " + SDL_GetError();
    return nullptr;
  }
  Adopt(*tex, native);
  return tex;
}

// Stamps the texture as this canvas's own. The raw native pointer is for drawing, while
// nativeHandle owns the SDL texture and destroys it with the last reference.
void SdlCanvas::Adopt(Texture& texture, SDL_Texture* native) {
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  texture.native = native;
  texture.nativeOwner = id_;
  std::weak_ptr<int> alive = alive_;
  // Destroying the renderer frees its textures; only free ours while it still stands.
  texture.nativeHandle = std::shared_ptr<void>(native, [alive](void* p) {
    if (alive.lock()) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
  });
}

SDL_Texture* SdlCanvas::Bind(Texture& texture) {
  // The owner is stamped before decoding is tried, so a texture that fails is tried and logged
  // once for this canvas; later calls return the null kept in native.
  if (texture.nativeOwner == id_) return static_cast<SDL_Texture*>(texture.native);
  // Made before this renderer (header only, or by an earlier one): decode once for this one.
  texture.nativeOwner = id_;
  texture.native = nullptr;
  texture.nativeHandle.reset();
  if (texture.pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(texture.pixels->data()), texture.width, texture.height, 32,
        texture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* native = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!native) return nullptr;
    Adopt(texture, native);  // drawn in code: uploaded to each renderer that shows it
    return native;
  }
  if (texture.source.empty()) return nullptr;
  std::string error;
  // Pixels drawn in code were handled above; encoded bytes come before the path, because for those
  // textures the source is only a label.
  auto decoded = texture.encoded ? DecodeMemory(texture.encoded, texture.source, error)
                                 : Decode(texture.source, error);
  if (!decoded || !decoded->native) {
    Log("Texture not drawn: " + (error.empty() ? texture.source : error));
    return nullptr;
  }
  // Sharing the handle keeps the SDL texture alive when the temporary decoded texture goes away.
  texture.native = decoded->native;
  texture.nativeHandle = decoded->nativeHandle;
  texture.opaque = decoded->opaque;
  return static_cast<SDL_Texture*>(texture.native);
}

bool SdlCanvas::Large(int width, int height) const {
  // Backdrops and icon sheets; a board's piece sheets are smaller and are cut into new sizes
  // while a piece is carried.
  constexpr int64_t kLargePixels = 1024 * 720;
  return software_ && int64_t{width} * height >= kLargePixels;
}

void SdlCanvas::NoteDecoded(const std::shared_ptr<Texture>& texture) {
  if (!Large(texture->width, texture->height) || texture->pixels) return;
  WholePicture& w = whole_[texture.get()];
  if (w.texture.lock() != texture) w = {texture};
  // Let go of, yet needed again a moment after its last copy (pages turning): hold it until it
  // rests again.
  if (w.letGo && drawnFrames_ - w.neededAt < kSoon) w.busy = true;
}

void SdlCanvas::NoteNeeded(const Texture& texture) {
  if (auto it = whole_.find(&texture); it != whole_.end()) it->second.neededAt = drawnFrames_;
}

void SdlCanvas::KeepWhole(const Texture& texture) {
  if (auto it = whole_.find(&texture); it != whole_.end()) it->second.keep = true;
}

void SdlCanvas::LetGoOfWholePictures(const Texture* except) {
  bool frameEnd = !except;
  if (frameEnd) ++drawnFrames_;
  for (auto it = whole_.begin(); it != whole_.end();) {
    auto texture = it->second.texture.lock();
    if (!texture) {
      it = whole_.erase(it);
      continue;
    }
    WholePicture& w = it->second;
    bool resting = !frameEnd || !w.busy || drawnFrames_ - w.neededAt >= kSoon;
    if (texture.get() != except && !w.keep && resting && texture->nativeOwner == id_ &&
        texture->native) {
      texture->native = nullptr;
      texture->nativeHandle.reset();
      texture->nativeOwner = 0;
      w.letGo = true;
      w.busy = false;
    }
    ++it;
  }
}

void SdlCanvas::SetSampling(SDL_Texture* tex, double angle) {
  // The software renderer smooths a turned picture three times slower than it samples it plainly;
  // keep smoothing for upright drawing, where it costs little.
  bool plain = software_ && std::fmod(angle, 360.0) != 0;
  SDL_SetTextureScaleMode(tex, plain ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlCanvas::Fill(const SDL_Rect& area, Color c) {
  SDL_Color s = ToSdl(c);
  // Replaces pixels instead of blending and ignores the colour's alpha, so nothing of an earlier
  // frame is left under a repainted area.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
  SDL_RenderFillRect(renderer_, &area);
}

void SdlCanvas::Draw(const RenderFrame& frame) {
  DropUnusedPrepared();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bars take the first camera's background so a wider window does not frame the game in black.
  Color bars = Color::Black();
  if (!frame.passes.empty() && frame.passes.front().clear) bars = frame.passes.front().background;
  Fill({0, 0, outW_, outH_}, bars);
  clip_ = LogicalArea();
  SDL_RenderSetClipRect(renderer_, &clip_);
  for (const CameraPass& pass : frame.passes) {
    if (pass.clear) Fill(clip_, pass.background);
    DrawList(pass.list);
  }
  DrawList(frame.ui);
  SDL_RenderSetClipRect(renderer_, nullptr);
  shownBars_ = bars;
  ++paintedFrames_;
  Describe(frame, shown_);
  shownValid_ = true;
  LetGoOfWholePictures();
  DropScratch();
}

std::vector<PixelRect> SdlCanvas::DrawChanges(const RenderFrame& frame) {
  Color bars = Color::Black();
  if (!frame.passes.empty() && frame.passes.front().clear) bars = frame.passes.front().background;
  if (!shownValid_ || !(bars == shownBars_)) {
    Draw(frame);
    return {{0, 0, outW_, outH_}};
  }
  // Copies of freed pictures and of what left the screen only hold memory until the sweep; a
  // sweep every frame would walk them all.
  if (drawnFrames_ % kSweepEvery == 0) DropUnusedPrepared();
  Describe(frame, next_);
  SDL_Rect a = LogicalArea();
  std::vector<PixelRect> rects = Damage::Between(shown_, next_, {a.x, a.y, a.w, a.h});
  for (const PixelRect& r : rects) {
    clip_ = ToSdl(r);
    SDL_RenderSetClipRect(renderer_, &clip_);
    // Whatever lies under the last thing that hides all of the rectangle cannot show, and items
    // that miss the rectangle would only be clipped away: skip both.
    size_t first = 0;
    for (size_t k = next_.size(); k-- > 0;)
      if (next_[k].opaque && next_[k].bounds.Contains(r)) {
        first = k;
        break;
      }
    size_t k = 0;
    auto drawList = [&](const engine::DrawList& list) {
      for (const DrawItem& item : list.items) {
        if (k >= first && next_[k].bounds.Intersects(r)) DrawOne(item);
        ++k;
      }
    };
    for (const CameraPass& pass : frame.passes) {
      if (pass.clear) {
        if (k >= first) Fill(clip_, pass.background);
        ++k;
      }
      drawList(pass.list);
    }
    drawList(frame.ui);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!rects.empty()) ++paintedFrames_;
  shown_.swap(next_);
  LetGoOfWholePictures();
  DropScratch();
  return rects;
}

void SdlCanvas::Describe(const RenderFrame& frame, std::vector<DrawnItem>& out) {
  out.clear();
  SDL_Rect a = LogicalArea();
  for (const CameraPass& pass : frame.passes) {
    if (pass.clear)
      out.push_back({Renderer::LookOf(pass.background), {a.x, a.y, a.w, a.h}, true, true, nullptr});
    for (const DrawItem& item : pass.list.items) out.push_back(DescribeItem(item));
  }
  for (const DrawItem& item : frame.ui.items) out.push_back(DescribeItem(item));
}

DrawnItem SdlCanvas::DescribeItem(const DrawItem& item) {
  // An item that draws nothing still gets an entry, which keeps list positions matched to items
  // for DrawChanges.
  DrawnItem d;
  d.look = Renderer::LookOf(item);
  if (item.color.a <= 0) return d;  // draws nothing
  SDL_FPoint at = ToOutput(item.center);
  switch (item.kind) {
    case DrawItem::Kind::kSprite: {
      if (!item.sprite || !item.sprite->texture || item.fillAmount <= 0) return d;
      // Holding the sprite keeps its address from being reused while this entry exists; the look
      // below is built from that address.
      d.holds = item.sprite;
      if (PreparedPlace place; PlacePrepared(item, place)) {
        // Drawn as a whole-pixel copy: a move or scale by a fraction of a pixel changes nothing.
        SDL_Color c = ToSdl(item.color);
        // Folds the sprite, the pixel rectangle, the turn, the mirroring and the colour into one
        // number. A sprite that drifts by less than a pixel usually keeps the same look and causes
        // no repaint.
        uint64_t h = reinterpret_cast<uintptr_t>(item.sprite.get());
        for (int v : {place.out.x, place.out.y, place.out.w, place.out.h, place.quarter, place.flip,
                      c.r << 24 | c.g << 16 | c.b << 8 | c.a})
          h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        d.look = h;
        d.bounds = {place.out.x, place.out.y, place.out.w, place.out.h};
        d.opaque = item.sprite->texture->opaque && c.a == 255;
        break;
      }
      // The box needs a positive size, so a mirrored item gets its pivot mirrored instead: a pivot
      // of 0.2 counts as 0.8. Pivots are measured upwards and the output runs downwards, hence 1 -
      // py.
      float w = std::abs(item.size.x) * scale_, h = std::abs(item.size.y) * scale_;
      float px = item.size.x < 0 ? 1 - item.pivot.x : item.pivot.x;
      float py = item.size.y < 0 ? 1 - item.pivot.y : item.pivot.y;
      SDL_FRect box{at.x - px * w, at.y - (1 - py) * h, w, h};
      d.bounds = TurnedBounds(box, at, -item.rotation);
      // Only a prepared copy is drawn unscaled; SDL scales a clipped copy from a shifted start.
      d.clipSafe = false;
      break;
    }
    case DrawItem::Kind::kText: {
      SDL_FRect dst;
      const SdlText::Entry& e = PlaceText(item, dst, at);
      if (!e.texture) return d;
      // Text turns about the item's anchor, not about the middle of its letters, just as DrawText
      // does it.
      d.bounds = TurnedBounds(dst, at, -item.rotation);
      d.clipSafe = false;
      break;
    }
    case DrawItem::Kind::kRect: {
      float w = std::abs(item.size.x) * scale_, h = std::abs(item.size.y) * scale_;
      SDL_FRect box{at.x - item.pivot.x * w, at.y - (1 - item.pivot.y) * h, w, h};
      d.bounds = TurnedBounds(box, at, -item.rotation);
      break;
    }
  }
  return d;
}

void SdlCanvas::DrawList(const engine::DrawList& list) {
  for (const DrawItem& item : list.items) DrawOne(item);
}

void SdlCanvas::DrawOne(const DrawItem& item) {
  // Items that DescribeItem gives up on must draw nothing here either, or they would leave pixels
  // that no damage rectangle covers.
  if (item.color.a <= 0) return;
  switch (item.kind) {
    case DrawItem::Kind::kSprite:
      DrawSprite(item);
      break;
    case DrawItem::Kind::kText:
      DrawText(item);
      break;
    case DrawItem::Kind::kRect:
      DrawRect(item);
      break;
  }
}

// Decides whether a sprite can be shown as an unscaled copy and, if so, on which whole pixels.
// That takes the software renderer, a full fill, no stretched border and a turn very close to a
// multiple of 90 degrees. DescribeItem and DrawSprite both rely on this one answer, so damage and
// drawing agree.
bool SdlCanvas::PlacePrepared(const DrawItem& item, PreparedPlace& p) const {
  if (!software_ || item.fillAmount < 1 || !item.sprite) return false;
  const float* b = item.sprite->border;
  if (item.sliced && b[0] + b[1] + b[2] + b[3] > 0) return false;
  double angle = -item.rotation;  // SDL turns clockwise on a y-down screen
  double nearest = std::round(angle / 90.0);
  // The tolerance is a thousandth of a quarter turn, 0.09 degrees; anything further off is drawn
  // as a truly turned picture.
  if (std::abs(angle / 90.0 - nearest) >= 1e-3) return false;
  float w = item.size.x * scale_, h = item.size.y * scale_;
  float px = item.pivot.x, py = item.pivot.y;
  p.flip = SDL_FLIP_NONE;
  // A negative size mirrors the picture about its pivot.
  if (w < 0) {
    w = -w;
    px = 1 - px;
    p.flip |= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    py = 1 - py;
    p.flip |= SDL_FLIP_VERTICAL;
  }
  p.w = static_cast<int>(std::lround(w));
  p.h = static_cast<int>(std::lround(h));
  // Sizes that round to nothing or pass 4096 pixels go the ordinary way; Prepared refuses the same
  // ones.
  if (p.w <= 0 || p.h <= 0 || p.w > 4096 || p.h > 4096) return false;
  // Brings negative turns into 0 to 3: a rotation of 90 gives an angle of -90, nearest is -1, and
  // quarter becomes 3, which is 270 degrees clockwise.
  p.quarter = ((static_cast<int>(nearest) % 4) + 4) % 4;
  // Where the turned rectangle lands: turn its corners about the pivot.
  SDL_FPoint at = ToOutput(item.center);
  SDL_FPoint pivot{px * w, (1 - py) * h};
  double r = nearest * 90.0 * M_PI / 180.0;
  // Rounding makes these exactly -0, 0, 1 or -1, so the corners pick up no tiny errors before they
  // are rounded to pixels.
  double cs = std::round(std::cos(r)), sn = std::round(std::sin(r));
  auto turn = [&](float x, float y) {
    float dx = x - pivot.x, dy = y - pivot.y;
    return SDL_FPoint{static_cast<float>(at.x + dx * cs - dy * sn),
                      static_cast<float>(at.y + dx * sn + dy * cs)};
  };
  // After a quarter turn the sides are still upright, so two opposite corners are enough and their
  // smaller coordinates give the top left. Odd quarters swap the sides: 100 x 40 covers 40 x 100.
  SDL_FPoint a = turn(0, 0), c = turn(w, h);
  p.out = {static_cast<int>(std::lround(std::min(a.x, c.x))),
           static_cast<int>(std::lround(std::min(a.y, c.y))), p.quarter % 2 ? p.h : p.w,
           p.quarter % 2 ? p.w : p.h};
  return true;
}

void SdlCanvas::DrawSprite(const DrawItem& item) {
  if (!item.sprite || !item.sprite->texture || item.fillAmount <= 0) return;
  const Sprite& sprite = *item.sprite;
  const std::shared_ptr<Texture>& texture = sprite.texture;
  auto bind = [&] {
    bool had = texture->nativeOwner == id_;
    // One large picture whole at a time while copies are made: the gallery's backdrop and its
    // icon sheets need not all be decoded together.
    if (!had && Large(texture->width, texture->height)) LetGoOfWholePictures(texture.get());
    SDL_Texture* t = Bind(*texture);
    if (t && !had) NoteDecoded(texture);
    return t;
  };
  // Until first decoded a picture does not know whether it is opaque, which its copies depend on.
  auto known = whole_.find(texture.get());
  if (texture->nativeOwner != id_ &&
      (known == whole_.end() || known->second.texture.lock() != texture) && !bind())
    return;
  float w = item.size.x * scale_, h = item.size.y * scale_;
  float px = item.pivot.x, py = item.pivot.y;
  int flip = SDL_FLIP_NONE;
  // A negative size mirrors the picture about its pivot.
  if (w < 0) {
    w = -w;
    px = 1 - px;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    py = 1 - py;
    flip |= SDL_FLIP_VERTICAL;
  }
  SDL_FPoint at = ToOutput(item.center);
  SDL_FPoint pivot{px * w, (1 - py) * h};  // y down inside the rectangle
  SDL_FRect dst{at.x - pivot.x, at.y - pivot.y, w, h};
  SDL_Color c = ToSdl(item.color);
  double angle = -item.rotation;  // SDL turns clockwise on a y-down screen
  bool hasBorder = sprite.border[0] + sprite.border[1] + sprite.border[2] + sprite.border[3] > 0;
  float fill = std::min(1.0f, item.fillAmount);
  // Drawn from the whole picture: it has to stay decoded.
  auto direct = [&] {
    SDL_Texture* t = bind();
    if (!t) return t;
    KeepWhole(*texture);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    return t;
  };
  if (item.sliced && hasBorder) {
    SDL_Texture* tex = direct();
    if (!tex) return;
    if (fill < 1) {
      // Fill on a stretched frame: cut with the clip rect (axis-aligned is enough for bars).
      SDL_Rect cut{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                   static_cast<int>(std::ceil(dst.w * fill)), static_cast<int>(std::ceil(dst.h))};
      SDL_Rect clip;
      if (!SDL_IntersectRect(&clip_, &cut, &clip)) return;
      SDL_RenderSetClipRect(renderer_, &clip);
      DrawSliced(tex, sprite, dst, pivot, angle);
      SDL_RenderSetClipRect(renderer_, &clip_);
    } else {
      DrawSliced(tex, sprite, dst, pivot, angle);
    }
    return;
  }
  SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
               static_cast<int>(sprite.rect.w), static_cast<int>(sprite.rect.h)};
  if (fill < 1) {
    int kept = std::max(1, static_cast<int>(std::lround(src.w * fill)));
    // Mirrored, the visible left edge is the source's right edge.
    if (flip & SDL_FLIP_HORIZONTAL) src.x += src.w - kept;
    src.w = kept;
    dst.w = w * static_cast<float>(kept) / sprite.rect.w;
  }
  if (PreparedPlace place; PlacePrepared(item, place)) {
    // An opaque picture (a backdrop) keeps its tint in the copy and is copied, not blended, at
    // full alpha: same pixels, far less work each frame.
    bool opaque = sprite.texture->opaque;
    Uint32 tint = opaque ? Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b : 0xFFFFFF;
    if (PreparedCopy* p =
            Prepared(texture, bind, src, place.w, place.h, place.quarter, place.flip, tint)) {
      // A tint on an opaque picture is in its copy already.
      bool plain = c.a == 255 && (opaque || (c.r == 255 && c.g == 255 && c.b == 255));
      if (SDL_Surface* target = plain && p->pixels ? DirectSurface() : nullptr) {
        CopyDirect(*p, place.out, target);
        return;
      }
      if (SDL_Texture* copy = TextureOf(*p)) {
        if (opaque)
          SDL_SetTextureColorMod(copy, 255, 255, 255);
        else
          SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(copy, c.a);
        SDL_SetTextureBlendMode(copy,
                                opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, copy, nullptr, &place.out);
        return;
      }
    }
  }
  SDL_Texture* tex = direct();
  if (!tex) return;
  SetSampling(tex, angle);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &pivot, static_cast<SDL_RendererFlip>(flip));
}

SdlCanvas::PreparedCopy* SdlCanvas::Prepared(const std::shared_ptr<Texture>& texture,
                                             const std::function<SDL_Texture*()>& bind,
                                             const SDL_Rect& src, int w, int h, int quarter,
                                             int flip, Uint32 tint) {
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  PreparedKey key{texture.get(), src.x, src.y, src.w, src.h, w, h, quarter, flip, tint};
  if (auto it = preparedIndex_.find(key); it != preparedIndex_.end()) {
    auto entry = it->second;
    if (entry->texture.lock() == texture) {
      prepared_.splice(prepared_.begin(), prepared_, entry);
      entry->usedAt = paintedFrames_;
      return &*entry;
    }
    FreeCopy(*entry);
    prepared_.erase(entry);
    preparedIndex_.erase(it);
  }
  // New copies often follow freed pictures (the next board's pieces): what the old ones held is
  // given back first, so the new ones reuse it.
  if (sweptAt_ != drawnFrames_) DropUnusedPrepared();
  SDL_Texture* tex = bind();
  if (!tex) return nullptr;
  NoteNeeded(*texture);
  int cw = quarter % 2 ? h : w, ch = quarter % 2 ? w : h;
  Uint32 format = texture->opaque ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // Held as pixels when the canvas can write them itself: made in a scratch target shared by
  // the frame's new copies and read back. A large one (a backdrop) stays SDL's: it is copied
  // plainly either way, and reading it back would hold it twice at the moment the whole picture
  // it comes from is decoded too.
  bool held = previous == nullptr && static_cast<long long>(cw) * ch <= kMaxDirectPixels &&
              DirectSurface(true);
  SDL_Texture* copy = held ? Scratch(format, cw, ch)
                           : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, cw, ch);
  if (!copy) return nullptr;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_Rect area{0, 0, cw, ch};
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &area);
  // Copied as it is (no blending into the empty copy), smoothly scaled, tinted only if asked.
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(tex, &mode);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, tint >> 16 & 0xff, tint >> 8 & 0xff, tint & 0xff);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  SDL_FRect dst{(cw - w) * 0.5f, (ch - h) * 0.5f, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, quarter * 90.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureBlendMode(tex, mode);
  PreparedCopy made;
  made.key = key;
  made.texture = texture;
  made.copy = held ? nullptr : copy;
  made.w = cw;
  made.h = ch;
  made.opaque = texture->opaque;
  made.usedAt = paintedFrames_;
  bool read = !held || ReadCopy(made);
  SDL_SetRenderTarget(renderer_, previous);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (!read) return nullptr;
  if (made.copy) SDL_SetTextureBlendMode(made.copy, SDL_BLENDMODE_BLEND);
  prepared_.push_front(std::move(made));
  preparedIndex_[key] = prepared_.begin();
  while (prepared_.size() > kMaxPrepared) {
    preparedIndex_.erase(prepared_.back().key);
    FreeCopy(prepared_.back());
    prepared_.pop_back();
  }
  return &prepared_.front();
}

SDL_Surface* SdlCanvas::DirectSurface(bool whileMakingCopy) const {
  if (!software_ || !directTarget_ || (!whileMakingCopy && SDL_GetRenderTarget(renderer_)))
    return nullptr;
  SDL_Surface* s = directTarget_();
  // Rows of 32-bit pixels with red, green and blue where ARGB has them, as the copies hold.
  if (!s || !s->pixels || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xff0000u ||
      s->format->Gmask != 0xff00u || s->format->Bmask != 0xffu || SDL_MUSTLOCK(s))
    return nullptr;
  return s;
}

SDL_Texture* SdlCanvas::Scratch(Uint32 format, int w, int h) {
  Scratchpad& pad = scratch_[format == SDL_PIXELFORMAT_ARGB8888 ? 0 : 1];
  if (pad.texture && (pad.format != format || pad.w < w || pad.h < h)) {
    w = std::max(w, pad.w);
    h = std::max(h, pad.h);
    SDL_DestroyTexture(pad.texture);
    pad.texture = nullptr;
  }
  if (!pad.texture) {
    pad.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    pad = {pad.texture, format, pad.texture ? w : 0, pad.texture ? h : 0};
  }
  return pad.texture;
}

void SdlCanvas::DropScratch() {
  for (Scratchpad& pad : scratch_) {
    if (pad.texture) SDL_DestroyTexture(pad.texture);
    pad = {};
  }
}

bool SdlCanvas::ReadCopy(PreparedCopy& p) {
  // Not cleared first: the read fills every pixel.
  p.pixels.reset(new Uint32[static_cast<size_t>(p.w) * p.h]);
  SDL_Rect area{0, 0, p.w, p.h};
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, p.pixels.get(), p.w * 4) !=
      0) {
    p.pixels.reset();
    return false;
  }
  if (p.opaque) return true;
  p.rows.assign(1, 0);
  for (int y = 0; y < p.h; ++y) {
    const Uint32* row = &p.pixels[static_cast<size_t>(y) * p.w];
    for (int x = 0; x < p.w;) {
      Uint32 a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      int start = x;
      bool opaque = a == 255;
      while (x < p.w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
      p.runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start), opaque});
    }
    p.rows.push_back(static_cast<uint32_t>(p.runs.size()));
  }
  return true;
}

namespace {

// SDL's blend of one translucent ARGB pixel over another, to the bit: each channel is
// (src * a >> 8) + (dst * (255 - a) >> 8), the source's alpha weighed by 255.
inline Uint32 BlendPixel(Uint32 s, Uint32 d) {
  Uint32 a = s >> 24, na = 255 - a, out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    Uint32 sc = s >> shift & 0xff, dc = d >> shift & 0xff;
    Uint32 weight = shift == 24 ? 255 : a;
    out |= (((sc * weight) >> 8) + ((dc * na) >> 8)) << shift;
  }
  return out;
}

// The same for a run of translucent pixels, two at a time where SSE2 is there.
void BlendRun(const Uint32* src, Uint32* dst, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m128i ones = _mm_set1_epi16(0xff);
  for (; i + 2 <= n; i += 2) {
    __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)), zero);
    __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    __m128i fromSrc = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)), 8);
    __m128i fromDst = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, ones)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i),
                     _mm_packus_epi16(_mm_add_epi16(fromSrc, fromDst), zero));
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

}  // namespace

void SdlCanvas::CopyDirect(const PreparedCopy& p, const SDL_Rect& out, SDL_Surface* target) {
  SDL_Rect bounds{0, 0, target->w, target->h}, area, clipped;
  if (!SDL_IntersectRect(&clip_, &bounds, &clipped) || !SDL_IntersectRect(&clipped, &out, &area))
    return;
  SDL_RenderFlush(renderer_);  // what SDL has waiting goes under this copy
  auto* base = static_cast<Uint8*>(target->pixels);
  int x0 = area.x - out.x, x1 = x0 + area.w;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int sy = y - out.y;
    Uint32* dst = reinterpret_cast<Uint32*>(base + static_cast<size_t>(y) * target->pitch) + out.x;
    const Uint32* src = &p.pixels[static_cast<size_t>(sy) * p.w];
    if (p.opaque) {
      std::memcpy(dst + x0, src + x0, static_cast<size_t>(area.w) * 4);
      continue;
    }
    for (uint32_t r = p.rows[sy]; r < p.rows[sy + 1]; ++r) {
      const CopyRun& run = p.runs[r];
      int a = std::max<int>(run.x, x0), b = std::min<int>(run.x + run.n, x1);
      if (a >= b) continue;
      if (run.opaque) {
        std::memcpy(dst + a, src + a, static_cast<size_t>(b - a) * 4);
      } else {
        BlendRun(src + a, dst + a, b - a);
      }
    }
  }
}

SDL_Texture* SdlCanvas::TextureOf(PreparedCopy& p) {
  if (p.copy || !p.pixels) return p.copy;
  p.copy = SDL_CreateTexture(renderer_, p.opaque ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888},
                             SDL_TEXTUREACCESS_STATIC, p.w, p.h);
  if (!p.copy) return nullptr;
  if (p.opaque && opaqueFormat_ != SDL_PIXELFORMAT_ARGB8888) {
    std::vector<Uint32> converted(static_cast<size_t>(p.w) * p.h);
    SDL_ConvertPixels(p.w, p.h, SDL_PIXELFORMAT_ARGB8888, p.pixels.get(), p.w * 4, opaqueFormat_,
                      converted.data(), p.w * 4);
    SDL_UpdateTexture(p.copy, nullptr, converted.data(), p.w * 4);
  } else {
    SDL_UpdateTexture(p.copy, nullptr, p.pixels.get(), p.w * 4);
  }
  SDL_SetTextureBlendMode(p.copy, SDL_BLENDMODE_BLEND);
  // One copy of the pixels is enough: from now on SDL draws it, plain or tinted.
  p.pixels.reset();
  p.runs = {};
  p.rows = {};
  return p.copy;
}

void SdlCanvas::FreeCopy(PreparedCopy& p) {
  if (p.copy) SDL_DestroyTexture(p.copy);
  p.copy = nullptr;
}

void SdlCanvas::DropUnusedPrepared() {
  sweptAt_ = drawnFrames_;
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (!it->texture.expired() && paintedFrames_ - it->usedAt <= kUnusedFrames) {
      ++it;
      continue;
    }
    preparedIndex_.erase(it->key);
    FreeCopy(*it);
    it = prepared_.erase(it);
  }
}

void SdlCanvas::ClearPrepared() {
  for (auto& p : prepared_) FreeCopy(p);
  prepared_.clear();
  preparedIndex_.clear();
}

void SdlCanvas::DrawSliced(SDL_Texture* tex, const Sprite& sprite, const SDL_FRect& dst,
                           SDL_FPoint pivot, double angle) {
  const float* b = sprite.border;  // left, bottom, right, top
  float sx[4] = {sprite.rect.x, sprite.rect.x + b[0], sprite.rect.x + sprite.rect.w - b[2],
                 sprite.rect.x + sprite.rect.w};
  // Texture rows run downwards, so the top border, b[3], comes first and the bottom one, b[1], is
  // taken off the far end.
  float sy[4] = {sprite.rect.y, sprite.rect.y + b[3], sprite.rect.y + sprite.rect.h - b[1],
                 sprite.rect.y + sprite.rect.h};
  // Borders keep their pixel size unless the box is too small for them.
  float k = scale_;
  // Shrinks all borders together when they do not fit: two 20-pixel borders in a box 30 wide give
  // k = 0.75, so each is 15 wide and the middle has no width.
  if (b[0] + b[2] > 0) k = std::min(k, dst.w / (b[0] + b[2]));
  if (b[1] + b[3] > 0) k = std::min(k, dst.h / (b[1] + b[3]));
  float dx[4] = {dst.x, dst.x + b[0] * k, dst.x + dst.w - b[2] * k, dst.x + dst.w};
  float dy[4] = {dst.y, dst.y + b[3] * k, dst.y + dst.h - b[1] * k, dst.y + dst.h};
  if (std::fmod(angle, 360.0) == 0) {
    // Upright, the pieces become separate copies whose edges SDL rounds one by one, leaving
    // one-pixel seams at fractional scales; whole-pixel edges make neighbours meet exactly.
    for (float& x : dx) x = std::round(x);
    for (float& y : dy) y = std::round(y);
  }
  // One 4x4 grid of vertices turned about the pivot: the nine pieces share edges, so no seams.
  SDL_FPoint centre{dst.x + pivot.x, dst.y + pivot.y};
  float r = static_cast<float>(angle) * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  // SDL_RenderGeometry takes its colour from the vertices and not from the texture's modulation,
  // so the tint set by DrawSprite is read back and copied into each vertex.
  SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(tex, &ca);
  float tw = static_cast<float>(sprite.texture->width),
        th = static_cast<float>(sprite.texture->height);
  SDL_Vertex v[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float x = dx[col] - centre.x, y = dy[row] - centre.y;
      SDL_Vertex& vx = v[row * 4 + col];
      vx.position = {centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
      vx.color = {cr, cg, cb, ca};
      // Divided by the size of the whole texture, not of the sprite, since a sprite may be only a
      // part of it.
      vx.tex_coord = {sx[col] / tw, sy[row] / th};
    }
  int indices[54];
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      int a = row * 4 + col;
      // Each cell is two triangles sharing the diagonal from a to a + 5: the middle cell has a = 5
      // and gives 5, 6, 10 and 5, 10, 9. Nine cells make the 54 indices.
      for (int i : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = i;
    }
  // Vertex colours carry the tint here; keep the texture's own modulation neutral.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v, 16, indices, n);
}

const SdlText::Entry& SdlCanvas::PlaceText(const DrawItem& item, SDL_FRect& dst, SDL_FPoint& at) {
  // Static because a reference to it is returned. In that case dst and at stay unset, so callers
  // check the texture before reading them.
  static const SdlText::Entry kNothing;
  if (item.text.empty() || item.fontPx <= 0) return kNothing;
  float outPx = item.fontPx * scale_;
  int rasterPx = std::max(1, static_cast<int>(std::lround(outPx)));
  const SdlText::Entry& e = text_.Get(item.text, rasterPx, item.bold, item.underline, item.align,
                                      item.color, item.outline);
  if (!e.texture) return e;
  // Letters are rasterised at a whole size and stretched to the exact one: a font of 15 at scale
  // 1.1 needs 16.5, is made at 17 and drawn at about 0.97.
  float k = outPx / static_cast<float>(rasterPx);
  float tw = e.width * k, th = e.height * k;
  float bw = std::abs(item.size.x) * scale_, bh = std::abs(item.size.y) * scale_;
  // A box side of zero takes the text's own size, so the pivot then works on the text itself.
  if (bw <= 0) bw = tw;
  if (bh <= 0) bh = th;
  at = ToOutput(item.center);
  float boxX = at.x - item.pivot.x * bw, boxY = at.y - (1 - item.pivot.y) * bh;
  // In a box 200 wide, text 80 wide starts at 0, 60 or 120 for left, centre or right. Centred text
  // that is too wide sticks out equally on both sides.
  float x = item.align < 0 ? boxX : item.align > 0 ? boxX + bw - tw : boxX + (bw - tw) * 0.5f;
  dst = {x, boxY + (bh - th) * 0.5f, tw, th};
  return e;
}

void SdlCanvas::DrawText(const DrawItem& item) {
  SDL_FRect dst;
  SDL_FPoint at;
  const SdlText::Entry& e = PlaceText(item, dst, at);
  if (!e.texture) return;
  SDL_Color c = ToSdl(item.color);
  // A baked entry is shown in its own colours, so the modulation is reset to neutral; others take
  // the item's colour here. Alpha applies to both.
  if (e.baked)
    SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  else
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e.texture, c.a);
  // SDL wants the turning point relative to the corner of dst, and this keeps it on the item's
  // anchor wherever alignment has put the text.
  SDL_FPoint around{at.x - dst.x, at.y - dst.y};
  SetSampling(e.texture, -item.rotation);
  SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, -item.rotation, &around, SDL_FLIP_NONE);
}

void SdlCanvas::DrawRect(const DrawItem& item) {
  float w = std::abs(item.size.x) * scale_, h = std::abs(item.size.y) * scale_;
  if (w <= 0 || h <= 0) return;
  SDL_FPoint at = ToOutput(item.center);
  // Edges relative to the anchor, which lies at the origin: a centred 100 x 40 rectangle runs from
  // -50 and -20. That lets the corners be turned below without shifting them first.
  float left = -item.pivot.x * w, top = -(1 - item.pivot.y) * h;
  if (std::fmod(item.rotation, 360.0f) == 0) {
    // Upright: a blended fill, several times faster than triangles in the software renderer.
    SDL_Color c = ToSdl(item.color);
    SDL_FRect area{at.x + left, at.y + top, w, h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &area);
    return;
  }
  float corners[4][2] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
  float r = -item.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  SDL_Color c = ToSdl(item.color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float x = corners[i][0], y = corners[i][1];
    v[i].position = {at.x + x * cs - y * sn, at.y + x * sn + y * cs};
    v[i].color = c;
    v[i].tex_coord = {0, 0};
  }
  // Two triangles along the diagonal from the first corner to the third cover the rectangle
  // without overlapping, so a see-through colour is blended evenly.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

}  // namespace engine
