#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

// Facts about the running application and the few things it can ask of the platform, one set per
// world (main sets them once; a test's world starts from the values the program was built with).
struct Application {
  // Called once, maybe frames later, with whether the platform found something to open it with.
  using OpenResult = std::function<void(bool opened)>;

  struct State {
    std::string version = NUMBLOOM_VERSION;
    std::string identifier = "com.numbloom.game";
    std::string platform = "Linux";
    int targetFrameRate = 60;
    bool isHeadless = false;
    long graphicsMemoryMB = 1024;
    bool quitRequested = false;
    Event<> onQuitting;
    std::function<void(const std::string&, OpenResult done)> openUrlHook;
    std::vector<std::string> opened;  // what OpenURL was given, for the driver
  };
  static State& state() { return World::Current().Get<State>(); }

  static std::string& version() { return state().version; }
  static std::string& identifier() { return state().identifier; }
  static std::string& platform() { return state().platform; }
  static int& targetFrameRate() { return state().targetFrameRate; }
  static bool& isHeadless() { return state().isHeadless; }
  static long& graphicsMemoryMB() { return state().graphicsMemoryMB; }

  static void Quit() { state().quitRequested = true; }
  static bool QuitRequested() { return state().quitRequested; }
  // Raised once when the game ends however it was asked to (the window closed, a quit button, the
  // driver), before anything is torn down: what leaving a screen would save is saved here too.
  static Event<>& OnQuitting() { return state().onQuitting; }
  // Hands an address to the platform; the driver records it. Without a platform hook (headless,
  // the driver) every address counts as opened.
  static void OpenURL(const std::string& url, OpenResult done = nullptr);
  static std::vector<std::string> TakeOpenedUrls();

  // The platform's opener; it must call `done` exactly once, and never from inside this call's
  // caller's frame callbacks re-entering it (a later frame is fine).
  static std::function<void(const std::string&, OpenResult done)>& openUrlHook() {
    return state().openUrlHook;
  }
};

}  // namespace engine
