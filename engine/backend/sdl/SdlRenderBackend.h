#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlCanvas.h"

namespace engine {

// What the window and headless backends share: collect the frame, skip it when it looks exactly
// like the one already shown, otherwise draw it with the canvas (only what changed, where the
// target keeps its pixels between frames) and present.
class SdlRenderBackend : public Backend {
 public:
  void Render() override;
  bool NeedsRedraw() const override;

  SdlCanvas* canvas() const { return canvas_.get(); }
  // Frames actually drawn (not skipped as unchanged); for tests and benchmarks.
  int drawnFrames() const { return drawnFrames_; }
  // Draw only the changed rectangles; the off-screen surface keeps its pixels too, so tests and
  // benchmarks can draw it either way.
  void SetTracksDamage(bool on) {
    tracksDamage_ = on;
    forceRedraw_ = true;
  }

 protected:
  // Shows the drawn frame (window) or does nothing (off-screen surface); `changed` are the output
  // rectangles drawn since the last present.
  virtual void Present(const std::vector<PixelRect>& changed) = 0;
  // False while nothing can be seen (minimised window).
  virtual bool CanDraw() const { return true; }
  void ForceRedraw() { forceRedraw_ = true; }
  // Draws the last collected frame again into the renderer's target (screenshots of a window).
  void Redraw();
  // The renderer's target as a PNG.
  bool SaveTarget(SDL_Renderer* renderer, const std::string& path);

  std::unique_ptr<SdlCanvas> canvas_;
  RenderFrame frame_;
  mutable RenderFrame scratch_;
  uint64_t shownHash_ = 0;
  bool forceRedraw_ = true;
  bool hasFrame_ = false;
  // Draw only the changed rectangles: the target must keep the last frame's pixels.
  bool tracksDamage_ = false;
  int drawnFrames_ = 0;
};

}  // namespace engine
