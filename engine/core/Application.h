#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Facts about the running application and the few things it can ask of the platform.
struct Application {
  static inline std::string version = NUMBLOOM_VERSION;
  static inline std::string identifier = "com.numbloom.game";
  static inline std::string platform = "Linux";
  static inline int targetFrameRate = 60;
  static inline bool isHeadless = false;
  static inline long graphicsMemoryMB = 1024;

  static void Quit() { quitRequested = true; }
  static bool QuitRequested() { return quitRequested; }
  // Raised once when the game ends however it was asked to (the window closed, a quit button, the
  // driver), before anything is torn down: what leaving a screen would save is saved here too.
  static inline Event<> OnQuitting;
  // Called once, maybe frames later, with whether the platform found something to open it with.
  using OpenResult = std::function<void(bool opened)>;
  // Hands an address to the platform; the driver records it. Without a platform hook (headless,
  // the driver) every address counts as opened.
  static void OpenURL(const std::string& url, OpenResult done = nullptr);
  static std::vector<std::string> TakeOpenedUrls();

  static inline bool quitRequested = false;
  // The platform's opener; it must call `done` exactly once, and never from inside this call's
  // caller's frame callbacks re-entering it (a later frame is fine).
  static inline std::function<void(const std::string&, OpenResult done)> openUrlHook;
};

}  // namespace engine
