#pragma once
#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/SdlRenderBackend.h"

namespace engine {

// No window and no video subsystem: a software renderer draws into a surface at the logical size,
// with the same drawing code as the window. The driver feeds input itself.
class HeadlessBackend : public SdlRenderBackend {
 public:
  // nullptr with one log line when the surface or renderer cannot be made.
  static std::unique_ptr<HeadlessBackend> Create(const BackendOptions& options);
  ~HeadlessBackend() override;

  void PumpEvents() override {}
  bool Screenshot(const std::string& path) override;
  void WaitForNextFrame(int) override {}
  bool QuitRequested() const override { return false; }
  bool IsHeadless() const override { return true; }

  // The last drawn frame (ARGB8888).
  SDL_Surface* surface() const { return surface_; }

 protected:
  void Present(const std::vector<PixelRect>&) override {}

 private:
  HeadlessBackend() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
