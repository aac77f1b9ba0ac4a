#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/learning/Facts.h"
#include "game/state/GameTypes.h"

namespace QV::learning {

// The facts a grown-up chose for one operation. For + and -, both numbers of a sum run from 0 to
// `within`; for x the chosen tables times 1..10, and for / dividing by a chosen table with
// answers up to 20 (answers up to 10 alone would give at most ten different ones).
struct FactSet {
  int within = 0;           // 10 or 20 for + and -
  std::vector<int> tables;  // 1..10, sorted, for x and /
  bool Empty() const { return within == 0 && tables.empty(); }
  bool operator==(const FactSet&) const = default;
};

constexpr int kMaxQuotient = 20;

// "within10", "within20", "tables:2,5,10"; nothing for anything else.
std::optional<FactSet> ParseFactSet(std::string_view text);
std::string FormatFactSet(const FactSet& set);

// Every sum of the set, in a fixed order.
std::vector<Sum> FactSetPool(GameMode mode, const FactSet& set);
int DistinctResults(const std::vector<Sum>& pool);
// Why the set cannot be chosen for that operation (wrong kind, out of range, too few different
// answers for a board), or nothing when it can.
std::optional<std::string> CheckFactSet(GameMode mode, const FactSet& set);

// The set of a profile for an operation (empty when none is chosen).
FactSet LoadFactSet(int32_t profileId, GameMode mode);
// Saves it (an empty set clears it); the error of CheckFactSet when it cannot be chosen.
std::optional<std::string> SaveFactSet(int32_t profileId, GameMode mode, const FactSet& set);

}  // namespace QV::learning
