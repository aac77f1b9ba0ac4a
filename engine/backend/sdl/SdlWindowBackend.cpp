#include "engine/backend/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_syswm.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// Last: its macros (None, Bool, Status) would clash with names in the headers above.
#ifdef NUMBLOOM_X11
#include <X11/Xlib.h>
#endif

namespace engine {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const BackendOptions& options) {
  // Touch arrives as finger events; SDL's mouse copies of them are skipped in HandleEvent.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  // Without capture a drag that leaves the window reports the leave, which ends the drag there.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A 2D board at 960 x 540 draws fast enough in software, and that starts at once and stays
  // small, where a software OpenGL stack would cost a tenth of a second and 50 MB; drawing only
  // what changed makes an animated screen cheap too. An environment setting (SDL_RENDER_DRIVER)
  // still wins.
  bool software = options.renderer == BackendOptions::Renderer::kSoftware;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, software ? "software" : "", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log(std::string("Window backend failed to start: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  b->fullscreen_ = options.fullscreen;
  b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!b->window_) {
    Log(std::string("Window could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->window_, 320, 180);
  b->renderer_ =
      SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    Log(std::string("Window renderer could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(b->renderer_, &info);
  b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // The software renderer draws straight into the window's surface, which keeps its pixels
  // between frames: only the changed rectangles are drawn and sent to the screen.
  b->surfacePresent_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  b->tracksDamage_ = b->surfacePresent_;

  // Something on screen at once; fonts and the scene come after.
  Uint32 c = options.firstFrameRgb;
  SDL_SetRenderDrawColor(b->renderer_, c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff, 255);
  SDL_RenderClear(b->renderer_);
  SDL_RenderPresent(b->renderer_);
  SDL_PumpEvents();

  Camera::screenWidth() = options.width;
  Camera::screenHeight() = options.height;
  b->canvas_ = std::make_unique<SdlCanvas>(b->renderer_, options.width, options.height);
  if (b->surfacePresent_) {
    b->canvas_->SetTargetFormat(SDL_GetWindowPixelFormat(b->window_));
    // The software renderer draws into the window's own surface (a new one after a resize).
    b->canvas_->SetDirectTarget([w = b->window_] { return SDL_GetWindowSurface(w); });
  }
  b->UpdateOutputSize();

  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors() && !b->accelerometer_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) b->accelerometer_ = SDL_SensorOpen(i);
  }
  Input::SetAcceleration(b->accelerometer_ != nullptr, {0, 0, -1});

  // Typing reaches the game only while a text field has the focus (and only then does a phone
  // show its keyboard). SDL 2 has no digits-only keyboard layout to ask for.
  SDL_StopTextInput();
  Input::textInputHook() = [](bool active, bool) {
    if (active)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  };

  // Store pages, mail and links go to the system's handler; its answer comes on a later frame.
  Application::openUrlHook() = [opener = &b->urlOpener_](const std::string& url,
                                                         Application::OpenResult done) {
    opener->Open(url, std::move(done));
  };

  return b;
}

SdlWindowBackend::~SdlWindowBackend() {
  Input::textInputHook() = nullptr;
  Application::openUrlHook() = nullptr;
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  SDL_QuitSubSystem(kSubsystems);
}

void SdlWindowBackend::UpdateOutputSize() {
  int w = 0, h = 0;
  if (OutputSize(w, h)) {
    // The logical screen takes the window's shape and size in points (a HiDPI window has more
    // pixels than points), so every scene lays itself out for what the window really shows.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    float density = ww > 0 && pw > ww ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    int lw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / density)));
    int lh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / density)));
    Camera::screenWidth() = lw;
    Camera::screenHeight() = lh;
    canvas_->SetLogicalSize(lw, lh);
    canvas_->SetOutputSize(w, h);
  }
  ForceRedraw();
}

bool SdlWindowBackend::OutputSize(int& w, int& h) const {
  // The window's own pixel size: the renderer may still report the surface it had before a
  // fullscreen switch until it draws again.
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0) return SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
  // Just after a fullscreen switch SDL's size is a guess until the window really changes; ask the
  // display server, which costs a round trip, so only then. Never larger than the surface.
  int sw = 0, sh = 0;
  if (switchedAt_ && SDL_GetTicks64() - switchedAt_ < kSwitchSettleMs && ServerWindowSize(sw, sh)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0 && (sw != ww || sh != wh)) {
      w = std::min(w, sw * w / ww);
      h = std::min(h, sh * h / wh);
    }
  }
  return true;
}

Vector2 SdlWindowBackend::WindowToLogical(float x, float y) const {
  // Events come in window points; HiDPI drawables have more pixels than points.
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float sx = ww > 0 ? static_cast<float>(ow) / ww : 1,
        sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
  return canvas_->OutputToLogical(x * sx, y * sy);
}

Vector2 SdlWindowBackend::FingerToLogical(float nx, float ny) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return canvas_->OutputToLogical(nx * ow, ny * oh);
}

void SdlWindowBackend::ReleaseMouse() {
  if (!mouseDown_) return;
  mouseDown_ = false;
  Input::QueuePointer(Input::PointerPhase::kUp, mouseAt_, 0, false);
}

void SdlWindowBackend::ReleaseFingers() {
  for (auto& [_, f] : fingers_)
    Input::QueuePointer(Input::PointerPhase::kUp, f.second, f.first, true);
  fingers_.clear();
}

int SdlWindowBackend::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second.first;
  if (!create) return -1;
  // Fingers get the smallest free id from 1; 0 is the mouse.
  int id = 1;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second.first == id; }))
    ++id;
  fingers_[finger] = {id, {}};
  return id;
}

void SdlWindowBackend::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  ReleaseMouse();
  ReleaseFingers();
  if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(std::string("Fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  // SDL takes the new size for granted; the window may keep its old one (no window manager, or
  // one that refuses). Leaving, the window size is set again so SDL's idea matches the window.
  if (!on && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  switchedAt_ = SDL_GetTicks64();
  UpdateOutputSize();
}

bool SdlWindowBackend::ServerWindowSize(int& w, int& h) const {
#ifdef NUMBLOOM_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window root;
  int x, y;
  unsigned int width, height, border, depth;
  if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                    &border, &depth))
    return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return w > 0 && h > 0;
#else
  (void)w;
  (void)h;
  return false;
#endif
}

void SdlWindowBackend::PumpEvents() {
  presentedThisFrame_ = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Some size changes arrive late or not at all (leaving fullscreen); the picture follows the
  // window whatever the events said.
  if (switchedAt_ && SDL_GetTicks64() - switchedAt_ >= kSwitchSettleMs) {
    switchedAt_ = 0;
    int sw = 0, sh = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (fullscreen_ && ServerWindowSize(sw, sh) && (sw != ww || sh != wh)) {
      // Nobody made the window fullscreen: stay in the window at the size it really has.
      Log("Fullscreen was not granted; staying in the window");
      SDL_SetWindowFullscreen(window_, 0);
      fullscreen_ = false;
      SDL_SetWindowSize(window_, sw, sh);
    }
  }
  int w = 0, h = 0;
  if (OutputSize(w, h) && (w != canvas_->outputWidth() || h != canvas_->outputHeight()))
    UpdateOutputSize();
  Mixer::Current().Tick();
  urlOpener_.Poll(SDL_GetTicks64());
}

void SdlWindowBackend::HandleEvent(const SDL_Event& e) {
  using Phase = Input::PointerPhase;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
      lastInputAt_ = SDL_GetTicks64();
      break;
    default:
      break;
  }
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateOutputSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          ForceRedraw();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          ReleaseMouse();
          ReleaseFingers();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          UpdateOutputSize();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // A drag that leaves the window ends where it was last seen.
          ReleaseMouse();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ReleaseMouse();
          ReleaseFingers();
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseAt_ = WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      mouseDown_ = true;
      Input::QueuePointer(Phase::kDown, mouseAt_, 0, false);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseAt_ = WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (mouseDown_) {
        mouseDown_ = false;
        Input::QueuePointer(Phase::kUp, mouseAt_, 0, false);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseAt_ = WindowToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Input::QueuePointer(Phase::kMove, mouseAt_, 0, false);
      break;
    case SDL_FINGERDOWN: {
      int id = FingerId(e.tfinger.fingerId, true);
      Vector2 p = FingerToLogical(e.tfinger.x, e.tfinger.y);
      fingers_[e.tfinger.fingerId].second = p;
      Input::QueuePointer(Phase::kDown, p, id, true);
      break;
    }
    case SDL_FINGERMOTION: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) break;
      Vector2 p = FingerToLogical(e.tfinger.x, e.tfinger.y);
      fingers_[e.tfinger.fingerId].second = p;
      Input::QueuePointer(Phase::kMove, p, id, true);
      break;
    }
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) break;
      Input::QueuePointer(Phase::kUp, FingerToLogical(e.tfinger.x, e.tfinger.y), id, true);
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.repeat) break;  // the engine repeats held keys at its own pace
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          Input::QueueKey(Key::kBack, down);
          break;
        case SDLK_F11:
          if (down) SetFullscreen(!fullscreen_);
          Input::QueueKey(Key::kF11, down);
          break;
        case SDLK_SPACE:
          Input::QueueKey(Key::kSpace, down);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          Input::QueueKey(Key::kReturn, down);
          break;
        case SDLK_BACKSPACE:
          Input::QueueKey(Key::kBackspace, down);
          break;
        case SDLK_TAB:
          Input::QueueKey(Key::kTab, down);
          break;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
          Input::QueueKey(Key::kShift, down);
          break;
        case SDLK_LEFT:
          Input::QueueKey(Key::kLeft, down);
          break;
        case SDLK_RIGHT:
          Input::QueueKey(Key::kRight, down);
          break;
        case SDLK_UP:
          Input::QueueKey(Key::kUp, down);
          break;
        case SDLK_DOWN:
          Input::QueueKey(Key::kDown, down);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      break;
    case SDL_SENSORUPDATE:
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        // SDL reports m/s^2 with gravity included; the game reads g.
        const float* d = e.sensor.data;
        Input::SetAcceleration(true, {d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY,
                                      d[2] / SDL_STANDARD_GRAVITY});
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      ForceRedraw();
      break;
    default:
      break;
  }
}

void SdlWindowBackend::Present(const std::vector<PixelRect>& changed) {
  presentedThisFrame_ = true;
  if (!surfacePresent_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  presentRects_.clear();
  for (const PixelRect& r : changed) presentRects_.push_back({r.x, r.y, r.w, r.h});
  if (SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(),
                                   static_cast<int>(presentRects_.size())) != 0) {
    // The platform took the surface away (or never gave one): draw everything on a fresh one.
    if (!surfaceLost_) Log(std::string("Window surface lost; redrawing whole: ") + SDL_GetError());
    surfaceLost_ = true;
    ForceRedraw();
    return;
  }
  surfaceLost_ = false;
}

bool SdlWindowBackend::Screenshot(const std::string& path) {
  Redraw();
  bool ok = SaveTarget(renderer_, path);
  // The back buffer now holds the copy; show the real frame again on the next Render.
  ForceRedraw();
  return ok;
}

bool SdlWindowBackend::Touched() const {
  return mouseDown_ || !fingers_.empty() || SDL_GetTicks64() - lastInputAt_ < kAmbientAfterMs;
}

bool SdlWindowBackend::Resting() const {
  return (presentedThisFrame_ ? 0 : stillFrames_ + 1) > kIdleAfterFrames;
}

int SdlWindowBackend::PacedFps(int targetFps) const {
  // Motion nobody is touching (pulses, bobbing, shakes) moves too slowly for the eye to tell a
  // calmer rate; a finger on the screen, or one just lifted, gets every frame.
  return std::clamp(Touched() ? targetFps : std::min(targetFps, kAmbientFps), 1, 1000);
}

int SdlWindowBackend::PaceMs(int targetFps) const {
  if (Touched()) return 0;
  return Resting() ? static_cast<int>(kIdleFrameMs) : 1000 / PacedFps(targetFps);
}

bool SdlWindowBackend::FrameDue(int targetFps) {
  const uint64_t now = SDL_GetPerformanceCounter(), freq = SDL_GetPerformanceFrequency();
  const uint64_t period =
      Resting() ? freq * kIdleFrameMs / 1000 : freq / static_cast<uint64_t>(PacedFps(targetFps));
  // The caller's own ticks jitter around the period; a frame a little early is still due.
  const bool due = lastFrameAt_ == 0 || now - lastFrameAt_ >= period * 7 / 8 ||
                   SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (due) {
    stillFrames_ = presentedThisFrame_ ? 0 : stillFrames_ + 1;
    lastFrameAt_ = now;
  }
  return due;
}

void SdlWindowBackend::WaitForNextFrame(int targetFps) {
  const bool resting = Resting();
  stillFrames_ = presentedThisFrame_ ? 0 : stillFrames_ + 1;
  if (resting) {
    // Nothing moves on screen: sleep until an event arrives or a slow tick is due, so a still
    // board costs next to nothing and a touch still wakes it at once.
    SDL_WaitEventTimeout(nullptr, kIdleFrameMs);
    lastFrameAt_ = SDL_GetPerformanceCounter();
    return;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / static_cast<uint64_t>(PacedFps(targetFps));
  const uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrameAt_ == 0) lastFrameAt_ = now - period;
  uint64_t elapsed = now - lastFrameAt_;
  // A vsynced present that really blocked has paced us already; some drivers claim vsync and
  // return at once, and a still frame presents nothing, so fall back to sleeping then.
  if (vsync_ && presentedThisFrame_ && elapsed >= period * 3 / 4) {
    lastFrameAt_ = now;
    return;
  }
  uint64_t due = lastFrameAt_ + period;
  if (due <= now) {
    lastFrameAt_ = now;  // late: start afresh rather than rush to catch up
    return;
  }
  auto ms = static_cast<Uint32>((due - now) * 1000 / freq);
  // An event (a touch) ends the wait early; the next frame then starts from now.
  if (ms > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1) {
    lastFrameAt_ = SDL_GetPerformanceCounter();
    return;
  }
  lastFrameAt_ = due;
}

}  // namespace engine
