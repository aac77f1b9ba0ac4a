#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct BackendOptions {
  bool headless = false;
  int width = 960;  // logical size
  int height = 540;
  bool fullscreen = false;
  std::string title = "Numbloom";
  uint32_t firstFrameRgb = 0xFFF4DC;  // the plain colour shown before the first real frame
  // The window's renderer: the software one (drawing only what changed) or the platform's
  // accelerated one (whole frames). SDL_RENDER_DRIVER in the environment wins over both.
  enum class Renderer { kSoftware, kAccelerated } renderer = Renderer::kSoftware;
};

// The platform under the engine: a window (or an off-screen surface), input events, presenting
// frames, sound. Game code never sees it.
class Backend {
 public:
  virtual ~Backend() = default;

  // Feeds this frame's window, mouse, touch, key and accelerometer events into Input.
  virtual void PumpEvents() = 0;
  // Draws the current scene (cameras, then UI) and presents it.
  virtual void Render() = 0;
  // True when the picture changed since the last Render (a still board is not redrawn).
  virtual bool NeedsRedraw() const = 0;
  // Writes the current frame as PNG.
  virtual bool Screenshot(const std::string& path) = 0;
  // Sleeps (or waits for vsync) until the next frame is due at the target rate; never spins.
  virtual void WaitForNextFrame(int targetFps) = 0;
  // For a platform that is called at its own pace and may not sleep (the browser's animation
  // frames): whether a frame is due now by the pacing WaitForNextFrame sleeps by. A still screen
  // then costs a check per call, and a waiting event makes the frame due at once.
  virtual bool FrameDue(int targetFps) {
    (void)targetFps;
    return true;
  }
  // The milliseconds between the frames FrameDue allows now (the calmer rate of motion nobody
  // touches, or a still screen's slow ticks), or 0 when every frame counts (a finger is on the
  // screen or just left it). A platform called at its own pace may then call less often, as long
  // as the next input event brings its calls back at once.
  virtual int PaceMs(int targetFps) const {
    (void)targetFps;
    return 0;
  }
  virtual bool QuitRequested() const = 0;
  virtual bool IsHeadless() const = 0;
};

}  // namespace engine
