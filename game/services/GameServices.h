#pragma once

// The platform's game-services hooks. This build has no leaderboard service, so the settings
// panel's leaderboard button reaches a hook that does nothing.
struct GameServices {
  static void ShowLeaderboard() {}
};
