#pragma once
#include <cstdint>

// One problem of a board: Element1 (op) Element2 = Result. The operation comes from the play state.
struct ProblemSet {
  int32_t Element1 = 0;
  int32_t Element2 = 0;
  int32_t Result = 0;
  ProblemSet() = default;
  ProblemSet(int32_t element1, int32_t element2, int32_t result)
      : Element1(element1), Element2(element2), Result(result) {}
  bool operator==(const ProblemSet&) const = default;
};
