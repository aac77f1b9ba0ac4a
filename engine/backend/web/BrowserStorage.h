#pragma once
// The data folder in the browser: a file system in memory that the page copies into IndexedDB in
// rounds. A write is durable only once the round after it has landed.
#ifdef __EMSCRIPTEN__
#include <memory>
#include <string>

#include "engine/storage/Durability.h"

namespace engine::web {

// Rounds of copying the data folder into the browser's storage, run by the page one at a time: a
// request while one runs gets the next. The page also starts one when it is hidden or closed.
std::shared_ptr<Durability> BrowserStorageRounds();

// Starts a round now and then, so files written outside the preference store (the downloaded
// bundle, the remote-config copy, the chosen language) reach the browser's storage too. Once a
// frame.
void KeepBrowserStorage(double seconds);

// An address relative to the page's folder, made absolute ("assets/x" ->
// "http://host/game/assets/x").
std::string PageAddress(const std::string& relative);

}  // namespace engine::web
#endif
