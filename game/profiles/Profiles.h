#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace QV {

struct ProfileInfo {
  int32_t id = 0;
  std::string avatar;  // one of Profiles::AvatarNames()
  std::string name;    // a first name a grown-up may add; empty when none
};

// The children who play on this device. The first profile's progress is the saved progress
// under the game's usual keys, so an install that never adds a second child keeps exactly the
// rows it always had; every other profile keeps its own rows under "Child<id>/" + the usual key.
// Sound, music, voice, language, rating and the first-run mark stay device-wide. The list itself
// is written only once a second child is added. Main thread only.
class Profiles {
 public:
  Profiles() = delete;

  static constexpr int kMaxProfiles = 6;
  static constexpr int32_t kFirstId = 1;
  static constexpr size_t kMaxNameLength = 24;

  // Every picture a profile may take, in the chooser's order.
  static const std::vector<std::string>& AvatarNames();
  // The pictures no profile has yet: a new child takes one of these (none once six play).
  static std::vector<std::string> FreeAvatars();
  // The sprite of an avatar ("UI/Avatar fox").
  static std::string AvatarSprite(std::string_view avatar);

  // Reads which profile is current and points the preference store at it: at start-up, and
  // after the store has been replaced.
  static void Restore();

  static std::vector<ProfileInfo> List();
  static int32_t CurrentId();
  static ProfileInfo Current();
  static bool Exists(int32_t id);

  struct Result {
    bool ok = false;
    std::string error;  // why not, in plain words
    int32_t id = 0;
  };
  // A new child with the first run's starting coins (granted by the gallery as on a first run).
  static Result Add(std::string_view avatar);
  static Result Select(int32_t id);
  // Deletes every saved row of that child; the last profile cannot be removed.
  static Result Remove(int32_t id);
  static Result SetName(int32_t id, std::string_view name);

  // Keys that belong to one child rather than to the device.
  static bool IsChildKey(std::string_view key);
  // Where `key` of profile `id` is stored (for reading another child's values).
  static std::string StoredKey(int32_t id, std::string_view key);

  // Called after the current profile changed, with the old and new ids; the app uses it for what
  // lives in memory per child (whether the first board's tutorial was taught).
  using SwitchedHook = std::function<void(int32_t from, int32_t to)>;
  static SwitchedHook& onSwitched() { return engine::World::Current().Get<Hooks>().onSwitched; }

 private:
  struct Hooks {
    SwitchedHook onSwitched;
  };
  static void Save(const std::vector<ProfileInfo>& list);
  static void ApplyScope(int32_t id);
};

}  // namespace QV
