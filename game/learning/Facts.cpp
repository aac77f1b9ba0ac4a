/*
 * Computes results and condenses a list of answers into one summary per fact. Summarize makes one
 * pass that counts tries and misses and keeps the last five answers of each fact, then a second
 * that derives the status from those five. The answers must come oldest first, or the wrong five
 * are kept.
 */
#include "game/learning/Facts.h"

#include <algorithm>
#include <array>

namespace QV::learning {

int32_t ResultOf(GameMode mode, int32_t a, int32_t b) {
  switch (mode) {
    case GameMode::kAddition:
      return a + b;
    case GameMode::kSubtraction:
      return a - b;
    case GameMode::kMultiplication:
      return a * b;
    case GameMode::kDivision:
      // Whole-number division; a zero divisor gives 0 instead of undefined behaviour.
      return b != 0 ? a / b : 0;
  }
  return 0;
}

std::map<std::pair<int32_t, int32_t>, FactSummary> Summarize(
    const std::vector<engine::AnswerRecord>& answers, GameMode mode) {
  struct Recent {
    std::array<const engine::AnswerRecord*, 5> last{};  // newest first
    int count = 0;
  };
  std::map<std::pair<int32_t, int32_t>, FactSummary> out;
  std::map<std::pair<int32_t, int32_t>, Recent> recent;
  const int32_t kind = static_cast<int32_t>(mode);
  for (const engine::AnswerRecord& r : answers) {
    if (r.kind != kind) continue;
    auto key = std::make_pair(r.a, r.b);
    FactSummary& f = out[key];
    f.sum = {r.a, r.b, ResultOf(mode, r.a, r.b)};
    ++f.tries;
    if (!r.right) {
      ++f.misses;
      f.lastMiss = std::max(f.lastMiss, r.at);
    }
    f.lastSession = std::max(f.lastSession, r.session);
    Recent& rec = recent[key];
    // Shifts the answers one place back, dropping the oldest, to free slot 0 for the newest. The
    // slots point into `answers`, which stays unchanged throughout.
    std::move_backward(rec.last.begin(), rec.last.end() - 1, rec.last.end());
    rec.last[0] = &r;
    rec.count = std::min(rec.count + 1, 5);
  }
  for (auto& [key, f] : out) {
    const Recent& rec = recent[key];
    int wrongOfFive = 0;
    for (int i = 0; i < rec.count; ++i) wrongOfFive += rec.last[i]->right ? 0 : 1;
    bool lastThreeRight =
        rec.count >= 3 && rec.last[0]->right && rec.last[1]->right && rec.last[2]->right;
    if (lastThreeRight) {
      std::array<int32_t, 3> t = {rec.last[0]->millis, rec.last[1]->millis, rec.last[2]->millis};
      std::sort(t.begin(), t.end());
      // With times of 2000, 9000 and 3500 ms the middle one is 3500, so a single slow answer does
      // not cost the fact its secure status.
      if (t[1] <= kSecureMedianMillis) {
        f.status = FactStatus::kSecure;
        continue;
      }
    }
    // Three right but slow answers end up here too, and with two misses just before them the fact
    // still counts as often missed.
    f.status = wrongOfFive >= kOftenMissedOfFive ? FactStatus::kOftenMissed : FactStatus::kLearning;
  }
  return out;
}

}  // namespace QV::learning
