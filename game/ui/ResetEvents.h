#pragma once
#include "engine/core/Event.h"

// Raised by the reset panel once it has cleared the saved progress; the gallery, its pages, buttons
// and medal slots refresh themselves from it.
struct ResetEvents {
  static inline engine::Event<> OnResetData;
};
