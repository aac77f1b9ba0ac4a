#pragma once

// The hook for the platform's native rating prompt. This build has none (ratings go through the
// rate panel), so nothing calls it and it does nothing.
struct QVNewAppRater {
  static void ShowAppRate() {}
};
