#pragma once
#include <functional>

// One tutorial step's two scene events: what to light up when the step starts, and how to put it
// back when the next step (or the end) comes.
struct HighlightData {
  int tutorialNumber = 0;  // a label only; entries are used in step order
  std::function<void()> highlightEvent;
  std::function<void()> restoreEvent;
};
