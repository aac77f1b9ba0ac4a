#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlText.h"
#include "engine/render/Damage.h"
#include "engine/render/Renderer.h"

namespace engine {

// Rasterises a RenderFrame with one SDL renderer. Shared by the window and the headless backends.
// Logical pixels map to output pixels by one uniform scale, so HiDPI output stays sharp (text is
// rasterised at the output scale); a window keeps its logical size at its own shape, and bars
// show only where the two shapes differ. While alive it is the process's texture decoder and
// text measurer. Main thread only: the renderer belongs to the thread that made it.
class SdlCanvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Output (drawable) size in pixels; recomputes the letterbox. A new size draws whole next time.
  void SetOutputSize(int width, int height);
  // The logical screen the game lays itself out on; a window takes its own shape, so nothing is
  // letterboxed.
  void SetLogicalSize(int width, int height);
  // The pixel format of what the canvas draws into: opaque pictures are prepared in it, so
  // copying them is a plain copy of rows.
  void SetTargetFormat(Uint32 format);
  // The surface the software renderer draws into, when the canvas may write its pixels itself:
  // prepared copies are then copied row by row, skipping what is transparent and copying what
  // is opaque without blending (the same pixels SDL's blend gives, for far less work).
  void SetDirectTarget(std::function<SDL_Surface*()> surface) {
    directTarget_ = std::move(surface);
  }
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }
  // Every pixel of the output, bars included.
  void Draw(const RenderFrame& frame);
  // Only what changed since the frame drawn last, clipped to the changed rectangles, which it
  // returns in output pixels (none when nothing changed). Draws whole, returning the whole output,
  // when the output no longer holds the last frame.
  std::vector<PixelRect> DrawChanges(const RenderFrame& frame);
  // The output lost the last drawn frame (new surface, exposed, reset): the next draw is whole.
  void Invalidate() { shownValid_ = false; }
  // Output pixel (top-left origin) to logical screen point (bottom-left origin, y up).
  Vector2 OutputToLogical(float x, float y) const;
  // The logical screen's rectangle in output pixels.
  SDL_Rect LogicalArea() const;
  float scale() const { return scale_; }
  // How many prepared copies are held (software rendering).
  size_t preparedCopies() const { return prepared_.size(); }

  // The renderer's texture for a texture, decoding Texture::source on first use.
  SDL_Texture* Bind(Texture& texture);
  std::shared_ptr<Texture> Decode(const std::filesystem::path& file, std::string& error);
  std::shared_ptr<Texture> DecodeMemory(std::shared_ptr<const std::vector<unsigned char>> png,
                                        const std::string& label, std::string& error);

  SdlText& text() { return text_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // `lazy`: a large picture on the software renderer only reads its size now; Bind decodes it.
  std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& file, bool lazy,
                                      std::string& error);
  std::shared_ptr<Texture> DecodeBytes(std::shared_ptr<const std::vector<unsigned char>> png,
                                       const std::string& label, bool lazy, std::string& error);
  // Software rendering: a WebP picture decoded straight into its texture's pixels, so a large
  // one is not held twice (decoded, then copied into the texture) while it is read. nullptr when
  // it is not WebP or cannot be decoded so (then the image library decodes it).
  std::shared_ptr<Texture> DecodeWebpInPlace(const std::vector<unsigned char>& bytes);
  // The format SDL gives a texture made from a surface of `surfaceFormat` on this renderer.
  Uint32 TextureFormatFor(Uint32 surfaceFormat);
  std::unordered_map<Uint32, Uint32> textureFormats_;
  // Takes ownership of the surface.
  std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& label,
                                       std::string& error);
  // Makes `native` the texture's picture on this renderer, freed with the texture.
  void Adopt(Texture& texture, SDL_Texture* native);
  SDL_FPoint ToOutput(Vector2 logical) const;
  void Fill(const SDL_Rect& area, Color c);
  void DrawOne(const DrawItem& item);
  void DrawSprite(const DrawItem& item);
  void DrawSliced(SDL_Texture* tex, const Sprite& sprite, const SDL_FRect& dst, SDL_FPoint pivot,
                  double angle);
  void DrawText(const DrawItem& item);
  // Where a text item's picture lands (output pixels) and the point it turns about.
  const SdlText::Entry& PlaceText(const DrawItem& item, SDL_FRect& dst, SDL_FPoint& at);
  void SetSampling(SDL_Texture* tex, double angle);
  void DrawRect(const DrawItem& item);
  void DrawList(const engine::DrawList& list);
  // A software draw of a sprite at a quarter turn uses a prepared copy of w x h pixels, turned
  // `quarter` times and mirrored by `flip`, copied unscaled to `out`. False when it does not.
  struct PreparedPlace {
    SDL_Rect out;
    int w, h, quarter, flip;
  };
  bool PlacePrepared(const DrawItem& item, PreparedPlace& place) const;
  // What each item of the frame looks like and where it lands, in draw order; a camera's clear
  // counts as one item over the whole logical screen.
  void Describe(const RenderFrame& frame, std::vector<DrawnItem>& out);
  DrawnItem DescribeItem(const DrawItem& item);
  // Software rendering: a sprite drawn at a quarter turn and a fixed size is scaled and turned
  // once into a cached copy, then copied unscaled each frame (scaling and turning every frame is
  // what makes software drawing slow). nullptr when the draw does not qualify.
  // `tint` (0xRRGGBB) is baked into the copy; white keeps it plain for tinting at draw time.
  // `bind` gives the whole picture, decoding it if it was let go; asked only for a new copy.
  struct PreparedCopy;
  PreparedCopy* Prepared(const std::shared_ptr<Texture>& texture,
                         const std::function<SDL_Texture*()>& bind, const SDL_Rect& src, int w,
                         int h, int quarter, int flip, Uint32 tint);
  // The surface to write prepared copies into now, or nullptr when SDL must draw them (another
  // renderer, a render target, a pixel layout the copies do not share).
  // `whileMakingCopy`: the render target is the copy being made, the screen's surface after it.
  SDL_Surface* DirectSurface(bool whileMakingCopy = false) const;
  // A render target of at least w x h in `format` for making copies in, kept until the frame
  // ends (a board's first frame makes dozens of copies; one target serves them all).
  SDL_Texture* Scratch(Uint32 format, int w, int h);
  void DropScratch();
  struct Scratchpad {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    int w = 0, h = 0;
  };
  Scratchpad scratch_[2];  // translucent copies, opaque ones
  // Takes the pixels of the copy just drawn into the top-left corner of the render target.
  bool ReadCopy(PreparedCopy& p);
  // Copies `p` unscaled to `out` within the clip, as SDL's blend of the whole copy would.
  void CopyDirect(const PreparedCopy& p, const SDL_Rect& out, SDL_Surface* target);
  // SDL's texture of a copy held as pixels, made when it is first drawn tinted or faded.
  SDL_Texture* TextureOf(PreparedCopy& p);
  static void FreeCopy(PreparedCopy& p);
  void ClearPrepared();
  // Software rendering draws a large picture from its prepared copies, so its whole decoded
  // pixels (a backdrop, an icon sheet) are let go after the frame that made them and decoded
  // again from their source when a new copy is needed. One needed again soon after stays whole
  // until it has made no copy for a while, and one drawn directly stays whole: decoding it every
  // few frames would cost more than it saves.
  bool Large(int width, int height) const;
  void NoteDecoded(const std::shared_ptr<Texture>& texture);
  void NoteNeeded(const Texture& texture);  // a new copy was made from it
  void KeepWhole(const Texture& texture);
  // At the end of a frame (no `except`): those resting. Before decoding `except`: all others
  // not drawn directly.
  void LetGoOfWholePictures(const Texture* except = nullptr);
  // Copies of pictures that are gone (a finished board's pieces) or not drawn for a while (the
  // icons of a gallery page turned away from) would otherwise hold memory until the LRU pushes
  // them out.
  void DropUnusedPrepared();

  SDL_Renderer* renderer_;
  int logicalW_, logicalH_;
  int outW_, outH_;
  bool software_ = false;
  using PreparedKey = std::tuple<const Texture*, int, int, int, int, int, int, int, int, Uint32>;
  // A stretch of one row of a copy where every pixel shows: all opaque, or all translucent.
  struct CopyRun {
    uint16_t x, n;
    bool opaque;
  };
  struct PreparedCopy {
    PreparedKey key;
    std::weak_ptr<Texture> texture;  // a reused address must not find an old picture
    SDL_Texture* copy = nullptr;     // SDL's, when it draws the copy
    // Held as ARGB pixels when the canvas writes them itself; a translucent copy also keeps
    // where each row shows (`rows[y]` .. `rows[y + 1]` in `runs`).
    int w = 0, h = 0;
    bool opaque = false;
    uint64_t usedAt = 0;  // painted frame
    std::unique_ptr<Uint32[]> pixels;
    std::vector<CopyRun> runs;
    std::vector<uint32_t> rows;
  };
  std::list<PreparedCopy> prepared_;  // most recently used first
  // Looked up for every copy drawn, every frame.
  struct PreparedKeyHash {
    size_t operator()(const PreparedKey& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(std::get<0>(k));
      auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
      std::apply([&](const Texture*, auto... v) { (mix(static_cast<uint64_t>(v)), ...); }, k);
      return static_cast<size_t>(h);
    }
  };
  std::unordered_map<PreparedKey, std::list<PreparedCopy>::iterator, PreparedKeyHash>
      preparedIndex_;
  static constexpr size_t kMaxPrepared = 160;
  static constexpr long long kMaxDirectPixels = 512 * 512;
  struct WholePicture {
    std::weak_ptr<Texture> texture;
    uint64_t neededAt = 0;  // drawn frame a copy was last made from it
    bool letGo = false;
    bool busy = false;  // decoded again soon after its last copy
    bool keep = false;  // drawn directly
  };
  static constexpr uint64_t kSoon = 60;           // drawn frames
  static constexpr uint64_t kSweepEvery = 30;     // drawn frames
  static constexpr uint64_t kUnusedFrames = 120;  // painted frames
  std::unordered_map<const Texture*, WholePicture> whole_;
  uint64_t drawnFrames_ = 0;
  // Frames that drew something: a still screen does not age its copies, so its backdrop is not
  // decoded again for the first touch after a rest.
  uint64_t paintedFrames_ = 0;
  uint64_t sweptAt_ = ~uint64_t{0};  // drawn frame of the last sweep
  float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  SDL_Rect clip_{};  // the clip items draw within (logical area, or one changed rectangle of it)
  std::vector<DrawnItem> shown_, next_;
  bool shownValid_ = false;
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
  std::function<SDL_Surface*()> directTarget_;
  Color shownBars_;
  uint64_t id_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  SdlText text_;
  std::unordered_map<std::string, Vector2> measured_;  // text, size and weight -> measured size
  static constexpr size_t kMaxMeasured = 4096;
};

}  // namespace engine
