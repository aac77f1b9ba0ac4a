#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Effect {
  std::string file;  // relative to the asset folder, e.g. "Sounds/button_tap.wav"
  Samples mono;
};

// Every interface and puzzle sound: short, soft, faded in and out, peaking at -3 dBFS.
std::vector<Effect> MakeEffects();

}  // namespace soundgen
