#pragma once

// The platform's game-services hooks. This build has no leaderboard service, so they only keep the
// calls in their places (the settings panel's leaderboard button reaches ShowLeaderboard).
class GameServices {
 public:
  GameServices() = delete;
  static inline bool isInit = false;
  static void Initialize() { isInit = true; }
  static void PostPuzzleComplete() {}
  static void ShowLeaderboard() {}
  // Whether ShowLeaderboard shows anything; buttons that would do nothing are hidden.
  static constexpr bool HasLeaderboards() { return false; }
};
