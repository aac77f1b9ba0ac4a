#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/UrlOpener.h"
#include "engine/core/Math.h"

namespace engine {

// A resizable, HiDPI-aware window. The logical screen keeps its size and aspect; the picture is
// scaled to fit with bars. F11 toggles desktop fullscreen.
class SdlWindowBackend : public SdlRenderBackend {
 public:
  // Shows the window with a plain first frame before anything heavy. nullptr (one log line) when
  // there is no display.
  static std::unique_ptr<SdlWindowBackend> Create(const BackendOptions& options);
  ~SdlWindowBackend() override;

  void PumpEvents() override;
  bool Screenshot(const std::string& path) override;
  void WaitForNextFrame(int targetFps) override;
  bool FrameDue(int targetFps) override;
  int PaceMs(int targetFps) const override;
  bool QuitRequested() const override { return quit_; }
  bool IsHeadless() const override { return false; }

  SDL_Window* window() const { return window_; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

 protected:
  void Present(const std::vector<PixelRect>& changed) override;
  bool CanDraw() const override { return !minimized_; }

 private:
  SdlWindowBackend() = default;
  void HandleEvent(const SDL_Event& e);
  void UpdateOutputSize();
  bool OutputSize(int& w, int& h) const;
  // The window's size as the display server has it (false where that cannot be asked).
  bool ServerWindowSize(int& w, int& h) const;
  Vector2 WindowToLogical(float x, float y) const;
  Vector2 FingerToLogical(float nx, float ny) const;
  void ReleaseMouse();
  void ReleaseFingers();
  int FingerId(SDL_FingerID finger, bool create);
  // Nothing has moved on screen for kIdleAfterFrames frames: only slow ticks are drawn.
  bool Resting() const;
  // The frame rate while something moves: the game's own, or the calmer ambient one.
  int PacedFps(int targetFps) const;
  // A finger or the mouse is down, or let go less than kAmbientAfterMs ago.
  bool Touched() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Sensor* accelerometer_ = nullptr;
  bool vsync_ = false;
  bool surfacePresent_ = false;  // software: present changed rectangles of the window surface
  bool surfaceLost_ = false;
  std::vector<SDL_Rect> presentRects_;
  bool presentedThisFrame_ = false;
  int stillFrames_ = 0;  // frames in a row that presented nothing new
  // After this many still frames the loop slows down until the next event.
  static constexpr int kIdleAfterFrames = 30;
  // Long enough that a still screen wakes only three times a second (with the music's device
  // that stays under fifteen wake-ups in all), short enough that a delayed call is barely late.
  // The frame loop takes a step this long in full.
  static constexpr Uint32 kIdleFrameMs = 300;
  // Untouched for this long, animation runs at the ambient rate.
  static constexpr Uint64 kAmbientAfterMs = 1000;
  static constexpr int kAmbientFps = 15;
  Uint64 lastInputAt_ = 0;  // SDL ticks of the last pointer or key event
  // After a fullscreen switch the window has this long to take its new size.
  static constexpr Uint64 kSwitchSettleMs = 700;
  Uint64 switchedAt_ = 0;              // SDL ticks of the last switch, 0 once settled
  int windowedW_ = 0, windowedH_ = 0;  // the window's size before going fullscreen
  bool quit_ = false;
  bool minimized_ = false;
  bool fullscreen_ = false;
  bool mouseDown_ = false;
  Vector2 mouseAt_;
  std::map<SDL_FingerID, std::pair<int, Vector2>> fingers_;  // SDL finger -> our id, last point
  uint64_t lastFrameAt_ = 0;  // performance counter when the last wait ended
  UrlOpener urlOpener_;
};

}  // namespace engine
