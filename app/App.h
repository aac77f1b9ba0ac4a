#pragma once
#include <chrono>
#include <memory>

#include "app/Options.h"

namespace engine {
class Backend;
}

namespace app {

// Starts the game (window or driver) and runs it until it quits; the process exit code.
int RunApp(const Options& options, const char* argv0);

// Everything before the first frame that tests share with the app: data folder, saved progress,
// assets, localization, scenes and templates, random seed.
void SetUpGame(const Options& options, const char* argv0);

// The steps of RunApp, for a platform that runs the frames itself (the browser). StartApp checks
// the options, opens the window, sets up the game and loads its first scene; it returns -1 when
// the game is ready, else the exit code. StopApp ends the run (scenes, then sound and window).
int StartApp(const Options& options, const char* argv0, std::unique_ptr<engine::Backend>& backend);
void StopApp(std::unique_ptr<engine::Backend> backend);

// Real time between frames of the windowed game.
struct FrameClock {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last;
  bool started = false;
};
// One frame of the windowed game, lasting the real time since the last one; false once the game
// is to end. The desktop loop calls it and then waits for the next frame; the browser calls it
// once per animation frame.
bool RunFrame(engine::Backend* backend, FrameClock& clock);
// The desktop loop: frames paced by the backend until the game ends.
void RunLoop(engine::Backend* backend);

}  // namespace app
