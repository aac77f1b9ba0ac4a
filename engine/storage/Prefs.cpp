/*
 * Translates the key names the game uses into rows of one store per world, so several owners can
 * keep separate values in it. Reads and writes pass through StoredKey, which adds the current
 * owner's prefix, and All reverses that when listing. Store, scope and notice flag share the
 * world's State, and Use resets them together.
 */
#include "engine/storage/Prefs.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
// The world's store, and whose keys are whose in it.
struct State {
  std::unique_ptr<PreferenceStore> store;
  bool noticeGiven = false;
  Prefs::KeyScope scope;
};
State& S() {
  return World::Current().Get<State>();
}
std::unique_ptr<PreferenceStore>& Current() {
  return S().store;
}
Prefs::KeyScope& Scope() {
  return S().scope;
}
}  // namespace

void Prefs::Use(std::unique_ptr<PreferenceStore> store) {
  State& s = S();
  s.store = std::move(store);
  s.noticeGiven = false;
  // The scope is cleared with the old store, so SetScope has to come after Use.
  s.scope = {};
}

void Prefs::SetScope(KeyScope scope) {
  Scope() = std::move(scope);
}

std::string Prefs::StoredKey(std::string_view key) {
  const KeyScope& s = Scope();
  if (s.prefix.empty() || !s.owned || !s.owned(key)) return std::string(key);
  return s.prefix + std::string(key);
}

std::vector<PreferenceStore::Entry> Prefs::All() {
  const KeyScope& s = Scope();
  std::vector<PreferenceStore::Entry> out;
  for (auto& e : Store().All()) {
    std::string_view key = e.key;
    // Tested before `foreign`, since that predicate may also match the current owner's prefixed
    // rows.
    if (!s.prefix.empty() && key.starts_with(s.prefix) && s.owned &&
        s.owned(key.substr(s.prefix.size()))) {
      e.key = std::string(key.substr(s.prefix.size()));
      out.push_back(std::move(e));
      continue;
    }
    if (s.foreign && s.foreign(key)) continue;
    // The first owner's rows, while another owner is current.
    if (!s.prefix.empty() && s.owned && s.owned(key)) continue;
    out.push_back(std::move(e));
  }
  // Stripping prefixes disturbs the store's order: with prefix "p2.", "music" precedes "p2.coins",
  // but "coins" belongs before "music".
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return out;
}

void Prefs::DeleteAll() {
  const KeyScope& s = Scope();
  if (!s.owned && !s.foreign) {
    Store().DeleteAll();
    return;
  }
  std::vector<std::string> keys;
  // All gives the game's names, so StoredKey turns them back into row names.
  for (const auto& e : All()) keys.push_back(StoredKey(e.key));
  Store().DeleteKeys(keys);
}

bool Prefs::TakeCannotSaveNotice() {
  State& s = S();
  if (s.noticeGiven || !s.store || !s.store->CannotSave()) return false;
  s.noticeGiven = true;
  return true;
}

PreferenceStore& Prefs::Store() {
  auto& store = Current();
  if (!store) store = PreferenceStore::OpenInMemory();
  return *store;
}

}  // namespace engine
