#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// The playing time of an Ogg Vorbis or Ogg Opus file in seconds, from its identification header
// (the sample rate) and the granule position of its last page (the samples); nothing for anything
// else.
std::optional<double> ReadOggSeconds(const std::filesystem::path& path);

}  // namespace engine
