/*
 * Keeps the list of children in the raw preference store and decides under which key each child's
 * values lie. List parses the saved text afresh on every call, and the lookups and edits build on
 * it, so there is no cached copy to keep in step. Select and Restore go through ApplyScope, which
 * gives Prefs the child's prefix and the two key tests, while the bookkeeping here uses Raw() with
 * complete stored keys. List returns at least one profile, and CurrentId and Current rely on that.
 */
#include "game/profiles/Profiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/Prefs.h"
#include "game/state/SavedValues.h"

namespace QV {
namespace {

// Device-wide bookkeeping, never shown as a child's values.
constexpr const char* kListKey = "ProfileList";  // "1:fox,3:tulip"
constexpr const char* kCurrentKey = "ProfileCurrent";
constexpr const char* kNextIdKey = "ProfileNextId";
constexpr const char* kNamePrefix = "ProfileName";  // + id
constexpr std::string_view kChildPrefix = "Child";

engine::PreferenceStore& Raw() {
  return engine::Prefs::Store();
}

// Empty for the first profile, so its keys stay as they are; id 3 gives "Child3/".
std::string ChildPrefix(int32_t id) {
  return id == Profiles::kFirstId ? "" : std::string(kChildPrefix) + std::to_string(id) + "/";
}

std::optional<int32_t> ParseId(std::string_view text) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number from 1 up: "", "3x", "0", "-2" and a value too big for int32_t
  // are all refused.
  if (ec != std::errc() || end != text.data() + text.size() || v < 1) return std::nullopt;
  return v;
}

bool IsForeign(std::string_view stored) {
  for (std::string_view k :
       {std::string_view(kListKey), std::string_view(kCurrentKey), std::string_view(kNextIdKey)})
    if (stored == k) return true;
  if (stored.starts_with(kNamePrefix)) return true;
  // A key that starts with "Child3/" belongs to a profile, but "Childhood" has no slash and
  // "Child/x" has no id, so neither counts as foreign.
  if (stored.starts_with(kChildPrefix)) {
    size_t slash = stored.find('/');
    return slash != std::string_view::npos &&
           ParseId(stored.substr(kChildPrefix.size(), slash - kChildPrefix.size()));
  }
  return false;
}

}  // namespace

// The first name is the picture List gives when nothing is saved. Taking a name out makes List
// skip each saved profile that uses it.
const std::vector<std::string>& Profiles::AvatarNames() {
  static const std::vector<std::string> names = {"fox",   "cat",   "bunny",     "bear",
                                                 "panda", "lion",  "frog",      "owl",
                                                 "daisy", "tulip", "sunflower", "rose"};
  return names;
}

std::vector<std::string> Profiles::FreeAvatars() {
  auto list = List();
  std::vector<std::string> out;
  for (const std::string& a : AvatarNames())
    if (std::none_of(list.begin(), list.end(), [&](const ProfileInfo& p) { return p.avatar == a; }))
      out.push_back(a);
  return out;
}

std::string Profiles::AvatarSprite(std::string_view avatar) {
  return "UI/Avatar " + std::string(avatar);
}

// Takes the game's own key, without a child prefix. A per-child value missing from these tests
// would be stored under one key shared by all children.
bool Profiles::IsChildKey(std::string_view key) {
  namespace k = saved::keys;
  static constexpr std::array<std::string_view, 9> exact = {k::kCoins,
                                                            k::kLastPuzzleAward,
                                                            k::kLastSelectedPuzzle,
                                                            k::kLastSelectedDailyBonusPuzzle,
                                                            k::kLastSelectedPage,
                                                            k::kCompletedPuzzles,
                                                            k::kNextDailyBonus,
                                                            k::kDailyBonusClaimed,
                                                            k::kPracticeMissed};
  if (std::find(exact.begin(), exact.end(), key) != exact.end()) return true;
  // Per-puzzle progress and the learning settings are built from these.
  for (std::string_view prefix :
       {"PuzzleKey", "PuzzleCompleteKey", k::kFactSetPrefix, k::kPlayDays})
    if (key.starts_with(prefix)) return true;
  return false;
}

std::string Profiles::StoredKey(int32_t id, std::string_view key) {
  return IsChildKey(key) ? ChildPrefix(id) + std::string(key) : std::string(key);
}

std::vector<ProfileInfo> Profiles::List() {
  std::vector<ProfileInfo> out;
  std::string list = Raw().GetString(kListKey, "");
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string_view item(list.data() + start, end - start);
    size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
      auto id = ParseId(item.substr(0, colon));
      std::string avatar(item.substr(colon + 1));
      bool known =
          std::find(AvatarNames().begin(), AvatarNames().end(), avatar) != AvatarNames().end();
      bool duplicate = id && std::any_of(out.begin(), out.end(),
                                         [&](const ProfileInfo& p) { return p.id == *id; });
      // Bad items are skipped and the first of two equal ids wins: "1:fox,x:cat,3:tulip,3:owl"
      // gives 1 with the fox and 3 with the tulip.
      if (id && known && !duplicate && out.size() < kMaxProfiles)
        out.push_back({*id, avatar, Raw().GetString(kNamePrefix + std::to_string(*id), "")});
    }
    start = end + 1;
  }
  // No list (one child, as every install had before): the first profile, with the first picture.
  if (out.empty())
    out.push_back({kFirstId, AvatarNames().front(),
                   Raw().GetString(kNamePrefix + std::to_string(kFirstId), "")});
  return out;
}

// Names are not in this text; they lie under their own keys. Avatar names hold no comma or colon,
// which List needs to split the text again.
void Profiles::Save(const std::vector<ProfileInfo>& list) {
  std::string text;
  for (const ProfileInfo& p : list) {
    if (!text.empty()) text += ',';
    text += std::to_string(p.id) + ":" + p.avatar;
  }
  Raw().SetString(kListKey, text);
}

bool Profiles::Exists(int32_t id) {
  auto list = List();
  return std::any_of(list.begin(), list.end(), [&](const ProfileInfo& p) { return p.id == id; });
}

int32_t Profiles::CurrentId() {
  int32_t id = Raw().GetInt(kCurrentKey, kFirstId);
  auto list = List();
  bool known =
      std::any_of(list.begin(), list.end(), [&](const ProfileInfo& p) { return p.id == id; });
  // A stored id that is not in the list falls back to the first entry; the stored value is not
  // corrected.
  return known ? id : list.front().id;
}

ProfileInfo Profiles::Current() {
  int32_t id = CurrentId();
  for (auto& p : List())
    if (p.id == id) return p;
  return List().front();
}

void Profiles::ApplyScope(int32_t id) {
  engine::Prefs::SetScope({ChildPrefix(id), IsChildKey, IsForeign});
}

void Profiles::Restore() {
  ApplyScope(CurrentId());
}

Profiles::Result Profiles::Add(std::string_view avatar) {
  if (std::find(AvatarNames().begin(), AvatarNames().end(), avatar) == AvatarNames().end())
    return {false, "unknown avatar \"" + std::string(avatar) + "\"", 0};
  auto list = List();
  if (std::any_of(list.begin(), list.end(),
                  [&](const ProfileInfo& p) { return p.avatar == avatar; }))
    return {false, "the avatar \"" + std::string(avatar) + "\" is taken", 0};
  if (list.size() >= kMaxProfiles)
    return {false, "there are already " + std::to_string(kMaxProfiles) + " profiles", 0};
  // Id 1 is never handed out here. With ids 1 and 3 listed and 5 stored as the next id, the new
  // child gets 5 and 6 is stored.
  int32_t next = kFirstId + 1;
  for (const auto& p : list) next = std::max(next, p.id + 1);
  // Ids are never reused, so a removed child's rows can never come back under a new one.
  next = std::max(next, Raw().GetInt(kNextIdKey, 0));
  list.push_back({next, std::string(avatar), ""});
  Raw().SetInt(kNextIdKey, next + 1);
  // The first Add also writes out the profile that was only implied until then, for example
  // "1:fox,2:tulip".
  Save(list);
  return {true, "", next};
}

Profiles::Result Profiles::Select(int32_t id) {
  if (!Exists(id)) return {false, "no profile " + std::to_string(id), 0};
  int32_t from = CurrentId();
  if (from == id) return {true, "", id};
  // What this child was told is saved goes out before the next child's values come in.
  engine::Prefs::Flush();
  engine::AnswerStore::Current().Flush();
  if (id == kFirstId && !Raw().HasKey(kListKey))
    Raw().DeleteKey(kCurrentKey);
  else
    Raw().SetInt(kCurrentKey, id);
  // The scope changes before the hook runs, so a hook that reads Prefs is already on the new
  // child.
  ApplyScope(id);
  if (auto& hook = onSwitched()) hook(from, id);
  return {true, "", id};
}

Profiles::Result Profiles::Remove(int32_t id) {
  auto list = List();
  if (!Exists(id)) return {false, "no profile " + std::to_string(id), 0};
  if (list.size() == 1) return {false, "the last profile cannot be removed", 0};
  std::erase_if(list, [&](const ProfileInfo& p) { return p.id == id; });
  // Switches away while the saved list still holds both children. Select also flushes, so values
  // still waiting to be written reach the store before the rows are collected.
  if (CurrentId() == id) Select(list.front().id);
  std::vector<std::string> rows;
  std::string prefix = ChildPrefix(id);
  for (const auto& e : Raw().All()) {
    std::string_view key = e.key;
    // The first profile has no prefix, so its rows are found by key name. For the others the slash
    // matters: "Child2/" does not match a row of "Child21/".
    bool mine = prefix.empty() ? IsChildKey(key) && !IsForeign(key) : key.starts_with(prefix);
    if (mine) rows.push_back(e.key);
  }
  // Added whether or not a name was saved, which is why the log takes one off the count.
  rows.push_back(kNamePrefix + std::to_string(id));
  Raw().DeleteKeys(rows);
  Save(list);
  engine::AnswerStore::Current().RemoveOwner(id);
  engine::AnswerStore::Current().Flush();
  engine::Log("Profiles: removed profile " + std::to_string(id) + " and its " +
              std::to_string(rows.size() - 1) + " saved value(s)");
  return {true, "", id};
}

Profiles::Result Profiles::SetName(int32_t id, std::string_view name) {
  if (!Exists(id)) return {false, "no profile " + std::to_string(id), 0};
  // Counts bytes, not letters: an accented letter in UTF-8 takes two or more. 24 bytes pass, 25
  // are refused.
  if (name.size() > kMaxNameLength) return {false, "the name is too long", 0};
  std::string key = kNamePrefix + std::to_string(id);
  if (name.empty())
    Raw().DeleteKey(key);
  else
    Raw().SetString(key, name);
  return {true, "", id};
}

}  // namespace QV
