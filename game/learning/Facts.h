#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/storage/AnswerStore.h"
#include "game/state/GameTypes.h"

namespace QV::learning {

// A sum as a board shows it: a (op) b = result.
struct Sum {
  int32_t a = 0, b = 0, result = 0;
  bool operator==(const Sum&) const = default;
};

int32_t ResultOf(GameMode mode, int32_t a, int32_t b);

// How well a child knows one fact, from their answers to it.
enum class FactStatus { kNotMet, kLearning, kOftenMissed, kSecure };

struct FactSummary {
  Sum sum;
  int tries = 0;
  int misses = 0;
  FactStatus status = FactStatus::kNotMet;
  int64_t lastMiss = 0;     // calendar seconds of the newest wrong answer (0: never)
  int64_t lastSession = 0;  // the newest board it was on
};

// Secure: the last three answers were right and their median time is at most this.
constexpr int32_t kSecureMedianMillis = 4000;
// Often missed: at least this many of the last five answers were wrong.
constexpr int kOftenMissedOfFive = 2;

// Every fact of `mode` the answers touch, keyed by (a, b), answers taken oldest first.
std::map<std::pair<int32_t, int32_t>, FactSummary> Summarize(
    const std::vector<engine::AnswerRecord>& answers, GameMode mode);

}  // namespace QV::learning
