#pragma once
#include "app/Options.h"

namespace app {

// Starts the game (window or driver) and runs it until it quits; the process exit code.
int RunApp(const Options& options, const char* argv0);

// Everything before the first frame that tests share with the app: data folder, saved progress,
// assets, localization, scenes and templates, random seed.
void SetUpGame(const Options& options, const char* argv0);

}  // namespace app
