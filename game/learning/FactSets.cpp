/*
 * Turns a chosen set of facts into text and back, lists its sums and decides whether a board can
 * be filled from them. ParseFactSet checks the form alone, while CheckFactSet judges the set
 * against an operation by building its pool and counting different answers. Saving and loading
 * both go through CheckFactSet, so a set that fails it is neither stored nor played.
 */
#include "game/learning/FactSets.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "engine/storage/Prefs.h"
#include "game/profiles/Profiles.h"
#include "game/state/SavedValues.h"

namespace QV::learning {
namespace {
// The number of different answers a pool has to offer.
constexpr int kBoardSums = 16;
constexpr int kProductLimit = 100;  // as on every board: products of 100 or more are not used

bool AddsOrSubtracts(GameMode mode) {
  return mode == GameMode::kAddition || mode == GameMode::kSubtraction;
}

std::string KeyFor(GameMode mode) {
  return saved::keys::kFactSetPrefix + ToString(mode);
}
}  // namespace

std::optional<FactSet> ParseFactSet(std::string_view text) {
  if (text == "within10") return FactSet{10, {}};
  if (text == "within20") return FactSet{20, {}};
  constexpr std::string_view kTables = "tables:";
  if (!text.starts_with(kTables)) return std::nullopt;
  text.remove_prefix(kTables.size());
  FactSet set;
  while (!text.empty()) {
    // Without a further comma find returns npos, and min turns that into the end of the text.
    size_t comma = std::min(text.find(','), text.size());
    int t = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + comma, t);
    // The number has to fill the whole stretch up to the comma, so "2,,5", "2, 5" and "2x" are
    // refused. A comma at the very end passes.
    if (ec != std::errc() || end != text.data() + comma || t < 1 || t > 10) return std::nullopt;
    set.tables.push_back(t);
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  // Brings the tables into the one form FactSet promises: "5,2,5" becomes 2,5, so equal choices
  // compare equal and are saved as the same text.
  std::sort(set.tables.begin(), set.tables.end());
  set.tables.erase(std::unique(set.tables.begin(), set.tables.end()), set.tables.end());
  if (set.tables.empty()) return std::nullopt;
  return set;
}

std::string FormatFactSet(const FactSet& set) {
  if (set.within) return "within" + std::to_string(set.within);
  std::string out = "tables:";
  for (size_t i = 0; i < set.tables.size(); ++i)
    out += (i ? "," : "") + std::to_string(set.tables[i]);
  return out;
}

std::vector<Sum> FactSetPool(GameMode mode, const FactSet& set) {
  std::vector<Sum> pool;
  switch (mode) {
    case GameMode::kAddition:
      for (int a = 0; a <= set.within; ++a)
        for (int b = 0; b <= set.within; ++b) pool.push_back({a, b, a + b});
      break;
    case GameMode::kSubtraction:
      for (int a = 0; a <= set.within; ++a)
        for (int b = 0; b <= a; ++b) pool.push_back({a, b, a - b});
      break;
    case GameMode::kMultiplication:
      // Table 10 stops at 9, as 10 x 10 reaches the limit; the other tables give ten sums each.
      for (int t : set.tables)
        for (int k = 1; k <= 10; ++k)
          if (t * k < kProductLimit) pool.push_back({t, k, t * k});
      break;
    case GameMode::kDivision:
      // The dividend is t * q, so each division comes out even. Table 4 reaches answer 20 (80 /
      // 4), but table 7 stops at 14 (98 / 7).
      for (int t : set.tables)
        for (int q = 1; q <= kMaxQuotient && t * q < kProductLimit; ++q)
          pool.push_back({t * q, t, q});
      break;
  }
  return pool;
}

int DistinctResults(const std::vector<Sum>& pool) {
  std::unordered_set<int32_t> results;
  for (const Sum& s : pool) results.insert(s.result);
  return static_cast<int>(results.size());
}

std::optional<std::string> CheckFactSet(GameMode mode, const FactSet& set) {
  // An empty set means no choice was made and is valid for every operation.
  if (set.Empty()) return std::nullopt;
  if (AddsOrSubtracts(mode)) {
    if (!set.tables.empty()) return "+ and - take \"within\" 10 or 20, not tables";
    if (set.within != 10 && set.within != 20) return "\"within\" must be 10 or 20";
  } else {
    if (set.within) return "x and / take tables, not \"within\"";
    for (int t : set.tables)
      if (t < 1 || t > 10) return "tables run from 1 to 10";
  }
  // Counts answers, not sums. Subtraction within 10 has 66 sums but only the answers 0 to 10, so
  // it is refused; tables 2 and 5 together give 18 products and pass, while either alone gives 10.
  int distinct = DistinctResults(FactSetPool(mode, set));
  if (distinct < kBoardSums)
    return "these facts give only " + std::to_string(distinct) +
           " different answers; a board needs 16";
  return std::nullopt;
}

FactSet LoadFactSet(int32_t profileId, GameMode mode) {
  std::string text =
      engine::Prefs::Store().GetString(Profiles::StoredKey(profileId, KeyFor(mode)), "");
  auto set = ParseFactSet(text);
  // A stored set that no longer checks out plays the level as usual.
  if (!set || CheckFactSet(mode, *set)) return {};
  return *set;
}

std::optional<std::string> SaveFactSet(int32_t profileId, GameMode mode, const FactSet& set) {
  // Checked before the store is touched, so a refused set leaves the saved one as it was.
  if (auto why = CheckFactSet(mode, set)) return why;
  std::string key = Profiles::StoredKey(profileId, KeyFor(mode));
  if (set.Empty())
    engine::Prefs::Store().DeleteKey(key);
  else
    engine::Prefs::Store().SetString(key, FormatFactSet(set));
  return std::nullopt;
}

}  // namespace QV::learning
