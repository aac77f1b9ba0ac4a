/*
 * Picks the backend by options.headless alone and passes on what that backend's own Create
 * returns, null included.
 */
#include "engine/backend/Backend.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"

namespace engine {

std::unique_ptr<Backend> Backend::Create(const BackendOptions& options) {
  if (options.headless) return HeadlessBackend::Create(options);
  return SdlWindowBackend::Create(options);
}

}  // namespace engine
