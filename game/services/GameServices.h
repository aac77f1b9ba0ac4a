#pragma once

// Hooks for a platform leaderboard service; this platform has none, so they only keep the calls
// in their places.
class GameServices {
 public:
  GameServices() = delete;
  static inline bool isInit = false;
  static void Initialize() { isInit = true; }
  static void PostPuzzleComplete() {}
  static void ShowLeaderboard() {}
};
