/*
 * Collects the current frame, hashes it and draws only when the hash differs from the shown one or
 * a redraw is forced. While drawing is impossible the frame is still kept, and the force flag
 * stays set until a draw succeeds in clearing it. Redraw repeats the kept frame, and SaveTarget
 * reads back the pixels it left in the target.
 */
#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Log.h"

namespace engine {

void SdlRenderBackend::Render() {
  if (!canvas_) return;
  Renderer::Collect(frame_);
  hasFrame_ = true;
  uint64_t hash = frame_.Hash();
  if (!CanDraw()) {
    forceRedraw_ = true;  // show it once visible again
    return;
  }
  if (!forceRedraw_ && hash == shownHash_) return;
  if (forceRedraw_) canvas_->Invalidate();
  std::vector<PixelRect> rects;
  if (tracksDamage_) {
    rects = canvas_->DrawChanges(frame_);
  } else {
    canvas_->Draw(frame_);
    rects.push_back({0, 0, canvas_->outputWidth(), canvas_->outputHeight()});
  }
  // Stored before the empty check, so a frame whose changes touched no pixels also counts as shown
  // and is skipped next time.
  shownHash_ = hash;
  forceRedraw_ = false;
  if (rects.empty()) return;  // only unseen things changed
  Present(rects);
  ++drawnFrames_;
}

bool SdlRenderBackend::NeedsRedraw() const {
  if (forceRedraw_ || !hasFrame_) return true;
  // Collected into scratch_ so that asking leaves frame_ as it was for Redraw.
  Renderer::Collect(scratch_);
  return scratch_.Hash() != shownHash_;
}

void SdlRenderBackend::Redraw() {
  if (!hasFrame_) Renderer::Collect(frame_);
  hasFrame_ = true;
  canvas_->Draw(frame_);
}

bool SdlRenderBackend::SaveTarget(SDL_Renderer* renderer, const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  std::string error;
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (!ok)
    error = SDL_GetError();
  else
    ok = SavePngFile(shot, path, error);
  if (!ok) Log("Screenshot to " + path + " failed: " + error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
