/*
 * Turns command-line arguments into an Options value, or into no value plus an error message.
 * ParseOptions walks the list once, starting from the defaults in Options; flags set a field, and
 * options with a value also consume the next argument. The first bad argument ends the parse, and
 * a repeated option keeps its last value. Callers should pass an empty error string, because some
 * branches fill it only when it is still empty.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be consumed, so "12abc" fails although 12 was read.
  return ec == std::errc() && p == s.data() + s.size();
}
// Not every standard library reads floating-point numbers with from_chars yet.
bool ParseNumber(const std::string& s, float& out) {
  // strtof skips leading blanks and reads hex, so both are refused up front. The empty string
  // needs its own test: strtof would stop at its start, which is also its end, and pass the check
  // below.
  if (s.empty() || s[0] == '+' || s.find_first_of(" \t\nxX") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size();
}
}  // namespace

std::string Usage() {
  return "usage: numbloom [--driver] [--headless] [--data-dir DIR] [--start-scene NAME] [--seed "
         "N]\n"
         "                [--fixed-dt S] [--size WxH] [--assets DIR] [--fullscreen]\n"
         "                [--renderer software|accelerated] [--remote-config URL] [--taught]\n"
         "                [--single-instance] ['numbloom://...']\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not parsed again as an option. It is taken as
    // it stands, even if it begins with "--".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--driver") {
      o.driver = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--taught") {
      o.taught = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--start-scene") {
      if (!value(o.startScene)) return std::nullopt;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return std::nullopt;
    } else if (a == "--seed") {
      unsigned long long seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) {
        // A message already set by value() is kept, so a missing value is told apart from a
        // malformed one.
        if (error.empty()) error = "--seed takes a whole number";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--fixed-dt") {
      // Shorter steps than this never move the game's time along in float seconds.
      float dt = 0;
      // The range test is negated as a whole so that NaN, which strtof accepts, fails it too.
      if (!value(v) || !ParseNumber(v, dt) ||
          !(dt >= Options::kMinFixedDt && dt <= Options::kMaxFixedDt)) {
        if (error.empty()) error = "--fixed-dt takes seconds from 0.0001 to 1";
        return std::nullopt;
      }
      o.fixedDt = dt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      size_t x = v.find('x');
      int w = 0, h = 0;
      // The separator is tested first because the substr calls rely on it. "960x540" splits at
      // index 3 into 960 and 540; "960x" leaves an empty height, which does not parse.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
          !ParseNumber(v.substr(x + 1), h) || w < Options::kMinWidth || h < Options::kMinHeight ||
          w > Options::kMaxSide || h > Options::kMaxSide) {
        error =
            "--size takes WxH with W from 160 and H from 90, both up to 8192, for example "
            "960x540";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--single-instance") {
      o.singleInstance = true;
    } else if (a.rfind("numbloom:", 0) == 0) {
      // A link to open, as the desktop hands it over.
      o.link = a;
    } else if (a == "--renderer") {
      if (!value(v) || (v != "software" && v != "accelerated")) {
        if (error.empty()) error = "--renderer takes software or accelerated";
        return std::nullopt;
      }
      o.renderer = v;
    } else if (a == "--help" || a == "-h") {
      // No options and an empty error is how a caller can tell a request for help from a bad
      // argument.
      error = "";
      return std::nullopt;
    } else {
      error = "unknown argument: " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
