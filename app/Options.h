#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  static constexpr float kMinFixedDt = 1e-4f, kMaxFixedDt = 1;
  static constexpr int kMinWidth = 160, kMinHeight = 90, kMaxSide = 8192;

  bool driver = false;
  bool headless = false;
  std::string dataDir;
  std::string startScene;
  std::optional<unsigned long long> seed;
  float fixedDt = 1.0f / 60.0f;
  int width = 960;
  int height = 540;
  std::string assetDir;
  bool fullscreen = false;
  // "software" (the default: fastest without a GPU, draws only what changed) or "accelerated".
  std::string renderer = "software";
  // As if this run had already shown its first board: no tutorial, no shake demonstration.
  bool taught = false;
  // The remote-configuration document to fetch (file:// or http(s)://); empty: the environment's
  // NUMBLOOM_REMOTE_CONFIG, else the document shipped with the game.
  std::string remoteConfig;
  // A deep link given on the command line ("numbloom://open?link=puzzle7-kAddition-kEasy").
  std::string link;
  // One game at a time: a second launch hands its link to the running one and exits. Always on
  // for the windowed game; the driver takes part only when asked.
  bool singleInstance = false;
};

// Parses the command line; on a bad argument returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
