#pragma once
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

// SDL window, or headless with an off-screen software renderer. nullptr with one log line if the
// requested one cannot start. Apart from Backend.h, so the interface knows none of the platforms
// that implement it.
std::unique_ptr<Backend> ChooseBackend(const BackendOptions& options);

}  // namespace engine
