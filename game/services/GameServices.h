#pragma once
#include "engine/core/World.h"

// The platform's game-services hooks. This build has no leaderboard service, so they only keep the
// calls in their places (the settings panel's leaderboard button reaches ShowLeaderboard).
class GameServices {
 public:
  GameServices() = delete;
  static bool& isInit() { return engine::World::Current().Get<Started>().isInit; }
  static void Initialize() { isInit() = true; }
  static void PostPuzzleComplete() {}
  static void ShowLeaderboard() {}
  // Whether ShowLeaderboard shows anything; buttons that would do nothing are hidden.
  static constexpr bool HasLeaderboards() { return false; }

 private:
  struct Started {
    bool isInit = false;
  };
};
