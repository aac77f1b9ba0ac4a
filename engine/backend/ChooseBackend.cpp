/*
 * Picks the backend by the headless option and passes on what its Create returns, without trying
 * the other.
 */
#include "engine/backend/ChooseBackend.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"

namespace engine {

std::unique_ptr<Backend> ChooseBackend(const BackendOptions& options) {
  if (options.headless) return HeadlessBackend::Create(options);
  return SdlWindowBackend::Create(options);
}

}  // namespace engine
