#pragma once
#include <functional>

#include "engine/core/World.h"

// Starts the platform services once per run: the dependency check, then the deep links, the remote
// configuration and push messages; once the remote values are in, the first-run coins, the ads
// layer and attribution, then the callback.
class ServicesInitializer {
 public:
  ServicesInitializer() = delete;
  static bool& isInitialized() { return engine::World::Current().Get<Started>().isInitialized; }
  static void Initialize(std::function<void()> Callback);
  static void InitializeServiceItems(std::function<void()> Callback);

 private:
  struct Started {
    bool isInitialized = false;
  };
};
