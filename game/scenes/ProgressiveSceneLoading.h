#pragma once

// The progress-bar loader's shared flag: set while its quit confirmation is open, cleared by every
// overlay's close so the bar moves on.
class ProgressiveSceneLoading {
 public:
  static inline bool IsQuitted = false;
};
