#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Track {
  std::string file;  // relative to the asset folder, e.g. "Music/menu.wav"
  Samples mono;      // one exact loop: the last sample leads straight into the first
};

// The menu tune and the three game tracks, each a whole number of bars.
std::vector<Track> MakeMusic();

}  // namespace soundgen
