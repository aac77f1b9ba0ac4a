/*
 * Builds an in-memory surface, a software renderer on it and a canvas on that, and saves the
 * surface as PNG for a screenshot. They are torn down in reverse order, since each one uses the
 * one before; the canvas also holds a plain pointer to the surface.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const BackendOptions& options) {
  std::unique_ptr<HeadlessBackend> b(new HeadlessBackend());
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
  if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  // Covers both failures, as no renderer is tried without a surface. The destructor of b then
  // frees whatever was made.
  if (!b->renderer_) {
    Log(std::string("Headless renderer failed to start: ") + SDL_GetError());
    return nullptr;
  }
  Camera::screenWidth() = options.width;
  Camera::screenHeight() = options.height;
  SDL_SetRenderDrawColor(b->renderer_, 0, 0, 0, 255);
  SDL_RenderClear(b->renderer_);
  b->canvas_ = std::make_unique<SdlCanvas>(b->renderer_, options.width, options.height);
  b->canvas_->SetDirectTarget([s = b->surface_] { return s; });
  return b;
}

HeadlessBackend::~HeadlessBackend() {
  canvas_.reset();  // its textures go before the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::Screenshot(const std::string& path) {
  // Before the first frame the surface holds only the black clear from Create, so one is drawn
  // now.
  if (!hasFrame_) Render();
  std::string error;
  if (!SavePngFile(surface_, path, error)) {
    Log("Screenshot to " + path + " failed: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
